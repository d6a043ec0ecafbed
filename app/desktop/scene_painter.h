#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/render/render_frame.h"
#include "engine/render/skinning.h"

namespace eng {
class MeshFilter;
class MeshRenderer;
class SceneObject;
class SkinnedMeshRenderer;
class World;
}  // namespace eng

namespace quellon {
namespace Commons::Utility {
class FPSDisplay;
}
class Ball;
class Hoop;
class Shooter;
}  // namespace quellon

namespace vantrel::app {

// Turns what the loaded scenes hold into a frame to draw: every renderer its shape (skinned meshes at
// their bones' present pose), the ball and the hoop their procedural shapes, and any other solid
// collider off the ground a plain shape, so new content still shows.
class ScenePainter {
  public:
    // Resolves the look's materials by name once, from the bound catalogue.
    ScenePainter();

    void Paint(const eng::World& world, eng::RenderFrame& frame);
    // The first enabled frame-time display the last Paint passed (none when no one asked for one).
    const quellon::Commons::Utility::FPSDisplay* FrameTimeDisplay() const { return frameTimeDisplay_; }

  private:
    struct Context {
        const quellon::Shooter* shooter = nullptr;
        int shooterIndex = 0;
        const quellon::Ball* ball = nullptr;
        const quellon::Hoop* hoop = nullptr;
        // Inside a pool's trigger object.
        bool pool = false;
    };
    // Top faces that shadows land on: the deck and the water.
    struct Surface {
        eng::Vec3 min;
        eng::Vec3 max;
    };

    void Visit(const eng::SceneObject& object, const eng::Mat4& parent, Context context);
    void PaintColliders(const eng::SceneObject& object, const eng::Mat4& world, const Context& context);
    // surface: its top is ground that shadows land on.
    void PaintMesh(const eng::MeshRenderer& renderer, const eng::Mat4& world, bool surface);
    // A mesh built by code: each sub-mesh in its slot's material (slot 0's for a slot left empty).
    void PaintFiltered(const eng::MeshRenderer& renderer, const eng::MeshFilter& filter,
                       const eng::Mat4& world);
    // Pieces in the skin tone take the character's (by its place among the level's players).
    void PaintSkinned(const eng::SkinnedMeshRenderer& renderer, int shooterIndex);
    void PaintBall(const eng::Mat4& world, const eng::Material* material, float radius);
    void PaintHoop(const eng::Mat4& world);
    void Segment(eng::Vec3 from, eng::Vec3 to, float radius, const eng::Color& color);
    void Add(eng::MeshShape shape, const eng::Mat4& model, const eng::Color& color,
             const eng::Color& secondary = eng::kWhite);
    void AddSurface(const eng::Mat4& world, eng::Vec3 center, eng::Vec3 size);
    void AddShadow(eng::Vec3 above, float radius);
    float GroundBelow(eng::Vec3 point) const;

    std::shared_ptr<eng::Material> rim_, backboard_, net_, post_, prop_, hair_, sky_;
    std::array<std::shared_ptr<eng::Material>, 4> skins_;
    int groundLayer_ = 0;
    eng::RenderFrame* frame_ = nullptr;
    int shooters_ = 0;
    const quellon::Commons::Utility::FPSDisplay* frameTimeDisplay_ = nullptr;
    std::vector<eng::SkinnedDraw> skinned_;
    std::vector<Surface> surfaces_;
    // Placed once every surface is known.
    std::vector<eng::BlobShadow> pendingShadows_;
};

}  // namespace vantrel::app
