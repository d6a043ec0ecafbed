#pragma once

#include "engine/math/vector.h"
#include "engine/render/render_frame.h"

namespace eng {

// Where a piece of a skinned mesh takes its colour: the renderer's material (what a skin swaps), the
// character's own skin tone, or the hair colour; the front end picks the last two.
enum class PieceColor { Material, SkinTone, Hair };

// One piece of a skinned mesh, placed in the space of the bone at `bone` in the renderer's bone list.
// With a radius above 0 it is a limb: a rounded rod from `from` to `to`, `radius` thick in the bone's
// units; otherwise `shape` at `position`, `rotation` (Euler degrees) and `scale`.
struct SkinnedPiece {
    int bone = 0;
    MeshShape shape = MeshShape::Sphere;
    Vec3 position{0.0f, 0.0f, 0.0f};
    Vec3 rotation{0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec3 from{0.0f, 0.0f, 0.0f};
    Vec3 to{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    PieceColor color = PieceColor::Material;
};

}  // namespace eng
