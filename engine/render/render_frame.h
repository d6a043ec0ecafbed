#pragma once

#include <memory>
#include <vector>

#include "engine/camera/camera_pose.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace eng {

// The shapes a renderer builds once and draws scaled; each spans a unit box centred on the origin
// (the torus is a ring of outer diameter 1 in the xz plane; the cone is open, narrowing upwards to half
// its base). A tiled box is a box with grout lines in the second colour; water is a box whose top moves.
enum class MeshShape { Box, TiledBox, Sphere, Cylinder, Torus, Cone, Water };

struct DrawItem {
    MeshShape shape = MeshShape::Box;
    Mat4 model{1.0f};
    Color color = kWhite;
    // Water: the shallow colour at its edges; a tiled box: the grout.
    Color secondaryColor = kWhite;
};

// One sub-mesh of a mesh built by code, drawn opaque and from both sides (a ribbon may be seen from
// under it, and its winding is the builder's choice).
struct MeshItem {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    Mat4 model{1.0f};
    Color color = kWhite;
};

// A soft dark disc on the ground under something in the air.
struct BlobShadow {
    Vec3 ground{0.0f, 0.0f, 0.0f};
    float radius = 0.5f;
    float strength = 0.4f;  // 0 to 1, at the centre
};

struct Lighting {
    Color skyTop{0.36f, 0.72f, 0.96f, 1.0f};
    Color skyHorizon{0.85f, 0.95f, 1.0f, 1.0f};
    Vec3 toLight{-0.45f, 0.77f, -0.45f};  // towards the key light, unit length
    Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
    float ambient = 0.45f;
    // Towards the horizon colour, linear between these distances from the camera.
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
};

// Everything one frame draws, built by the game's side without knowing how it is drawn. Reused from
// frame to frame, so a steady frame does not allocate.
struct RenderFrame {
    CameraPose camera;
    float nearClip = 0.3f;
    float farClip = 400.0f;
    Lighting lighting;
    float seconds = 0.0f;  // drives the water
    std::vector<DrawItem> items;
    std::vector<MeshItem> meshes;
    std::vector<BlobShadow> shadows;

    void Clear() {
        items.clear();
        meshes.clear();
        shadows.clear();
    }
};

// Draws a frame into the current target's viewport. Implementations own their device resources.
class IRenderer {
  public:
    virtual ~IRenderer() = default;
    virtual void Render(const RenderFrame& frame, int viewportWidth, int viewportHeight) = 0;
};

}  // namespace eng
