#pragma once

#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/render_frame.h"
#include "engine/render/skinned_piece.h"

namespace eng {

class SkinnedMeshRenderer;

// One shape of a skinned mesh where its bone is now.
struct SkinnedDraw {
    MeshShape shape = MeshShape::Sphere;
    Mat4 model{1.0f};
    PieceColor color = PieceColor::Material;
};

// Skinning on the CPU: appends the shapes of every piece at its bone's present world placement (a limb
// is a cylinder and a sphere at each end). A piece whose bone is missing or destroyed is skipped.
void SkinPieces(const SkinnedMeshRenderer& renderer, std::vector<SkinnedDraw>& out);

}  // namespace eng
