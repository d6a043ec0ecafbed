/*
 * Turns the live scene tree into a flat list of things to draw for one frame. Paint walks the
 * scenes through Visit, which carries the world matrix and a Context down the tree, so a child
 * knows whether it belongs to a shooter, ball, hoop or pool. The Paint helpers turn what an object
 * holds into shapes and meshes in the frame, noting surfaces and shadow casters on the way.
 * Shadows are settled after the walk, when the surfaces they may fall on are known. frame_ is set
 * just while Paint runs, and the helpers that draw depend on it.
 */
#include "app/desktop/scene_painter.h"

#include <algorithm>
#include <cmath>

#include "commons/init/base_game_systems.h"
#include "commons/utility/fps_display.h"
#include "engine/animation/rig_skeleton.h"
#include "engine/camera/camera.h"
#include "engine/core/format.h"
#include "engine/data/catalogue.h"
#include "engine/data/layers.h"
#include "engine/engine.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_environment.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/skinning.h"
#include "engine/scene/scene.h"
#include "engine/text/localization.h"
#include "engine/time/time.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/pool_module.h"
#include "game/gameplay/shooter.h"
#include "game/look/look_materials.h"
#include "game/services/level_number.h"
#include "game/text_keys.h"

namespace vantrel::app {

namespace {

using eng::Mat4;
using eng::MeshShape;
using eng::Vec3;
using quellon::Vantrel::LookMaterials;
namespace Commons = quellon::Commons;
namespace Support = quellon::Vantrel::Support;

// Reads at a glance from the camera's distance: a touch larger than life.
constexpr float kBallScale = 1.3f;

std::shared_ptr<eng::Material> Load(std::string_view name) {
    return eng::Assets::Load<eng::Material>(name);
}

Mat4 Translate(Vec3 position) {
    return eng::TRS(position, eng::kIdentity, eng::kOne3);
}

Mat4 Scale(Vec3 scale) {
    return eng::TRS(eng::kZero3, eng::kIdentity, scale);
}

// A kinematic body is placed by its transform, so it counts as not dynamic, and so does an object
// without a body.
bool IsDynamic(const eng::RigidBody* body) {
    return body != nullptr && !body->IsKinematic();
}

}  // namespace

// Loads the shared materials once, so painting a frame looks up none by name. prop_ also stands in
// wherever a renderer has no material.
ScenePainter::ScenePainter()
    : rim_(Load(LookMaterials::kRim)),
      backboard_(Load(LookMaterials::kBackboard)),
      net_(Load(LookMaterials::kNet)),
      post_(Load(LookMaterials::kPost)),
      prop_(Load(LookMaterials::kProp)),
      hair_(Load(LookMaterials::kHair)),
      sky_(Load(LookMaterials::kDefaultSky)),
      groundLayer_(eng::Layers::IndexOf("Ground")) {
    for (std::size_t i = 0; i < skins_.size(); ++i)
        skins_[i] = Load(LookMaterials::kSkins[i]);
}

// Resets what the last frame collected, fills in camera, light and sky, walks the tree, then drops
// the shadows onto the ground. Shooters are counted afresh, so their indices follow the order of
// the walk.
void ScenePainter::Paint(const eng::World& world, eng::RenderFrame& frame) {
    frame_ = &frame;
    frame.Clear();
    surfaces_.clear();
    pendingShadows_.clear();
    shooters_ = 0;
    frameTimeDisplay_ = nullptr;
    // Without a main camera the pose stays as Clear left it.
    if (const eng::Camera* camera = eng::Camera::Main()) frame.camera = camera->Pose();
    // The zone's sky and lights once a level has set them; the day sky before that.
    const eng::RenderEnvironment& environment = eng::Engine::Current().Environment();
    // The whole lighting is assigned first; done after the sky colours, it would overwrite them.
    frame.lighting = environment.CurrentLighting();
    const eng::Material& sky = environment.Sky() != nullptr ? *environment.Sky() : *sky_;
    frame.lighting.skyTop = sky.color;
    frame.lighting.skyHorizon = sky.secondaryColor;
    frame.seconds = static_cast<float>(eng::Time::RealTimeSinceStartup());
    for (const auto& scene : world.Scenes()) {
        // A scene on its way out is skipped with everything in it.
        if (scene->IsUnloading()) continue;
        for (const auto& root : scene->Roots())
            Visit(*root, Mat4(1.0f), {});
    }
    // Waits until the walk is over, because a floor may be visited after the ball above it. Until
    // it is placed below, a pending shadow's ground holds the caster's own position.
    for (eng::BlobShadow shadow : pendingShadows_) {
        const float ground = GroundBelow(shadow.ground);
        // Never negative, so a caster slightly under its surface gets the full shadow. At a height
        // of 2 the strength is 0.38 / 1.7, about 0.22, and the radius grows by 1.24.
        const float height = std::max(0.0f, shadow.ground.y - ground);
        // Higher up, the shadow spreads and fades.
        shadow.strength = 0.38f / (1.0f + 0.35f * height);
        shadow.radius *= 1.0f + 0.12f * height;
        shadow.ground.y = ground;
        frame.shadows.push_back(shadow);
    }
    frame_ = nullptr;
}

// Draws one object and then its children. The context is passed by value, so what an object adds
// reaches its descendants but not its siblings.
void ScenePainter::Visit(const eng::SceneObject& object, const Mat4& parent, Context context) {
    // An inactive object hides its whole subtree, as the walk stops here.
    if (!object.ActiveSelf()) return;
    const eng::Transform& transform = object.GetTransform();
    Mat4 world = parent * transform.LocalMatrix();
    const auto* body = object.GetComponent<eng::RigidBody>();
    // A body under physics draws where it is between two steps, so slow motion stays smooth.
    if (IsDynamic(body)) {
        // The interpolated pose is already in world space, so it replaces the parent's product
        // instead of being multiplied by it. It has no scale, so that is taken from the transform.
        // Children build on this matrix and move smoothly with the body.
        world = eng::TRS(body->InterpolatedPosition(), body->InterpolatedRotation(), transform.LossyScale());
    }

    if (const auto* shooter = object.GetComponent<quellon::Shooter>()) {
        context.shooter = shooter;
        // The index picks the skin tone in PaintSkinned; the first shooter met gets 0.
        context.shooterIndex = shooters_++;
    }
    if (const auto* ball = object.GetComponent<quellon::Ball>()) context.ball = ball;
    if (const auto* hoop = object.GetComponent<quellon::Hoop>()) {
        context.hoop = hoop;
        // The hoop's shapes are drawn here in addition to whatever the object's own components
        // draw further down.
        PaintHoop(world);
    }
    if (object.GetComponent<quellon::PoolModule>() != nullptr) context.pool = true;
    // The first enabled display met in the walk is kept; later ones are passed over.
    if (const auto* display = object.GetComponent<quellon::Commons::Utility::FPSDisplay>();
        display != nullptr && display->Enabled() && frameTimeDisplay_ == nullptr)
        frameTimeDisplay_ = display;

    // Holds for just one object under the shooter, the character's root, so a player casts a
    // single shadow. Adding the pose's lift raises the caster's point, so the shadow fades and
    // spreads as the figure leaves the ground.
    if (context.shooter != nullptr && &transform == context.shooter->CharacterRoot()) {
        if (const auto* skeleton = object.GetComponent<eng::RigSkeleton>())
            AddShadow(eng::TransformPoint(world, {0.0f, skeleton->Pose().lift, 0.0f}), 0.42f);
    }
    // Remembers whether a renderer took care of this object; if none did, its colliders may be
    // drawn in its place.
    bool drawn = false;
    if (const auto* skinned = object.GetComponent<eng::SkinnedMeshRenderer>()) {
        PaintSkinned(*skinned, context.shooterIndex);
        drawn = true;
    }
    if (const auto* renderer = object.GetComponent<eng::MeshRenderer>()) {
        // A mesh filter is preferred to the ball's look, and the renderer's own shape comes last.
        if (const auto* filter = object.GetComponent<eng::MeshFilter>()) {
            PaintFiltered(*renderer, *filter, world);
        } else if (context.ball != nullptr) {
            const auto* sphere = object.GetComponent<eng::SphereCollider>();
            // The collider gives the ball's size; 0.12 serves when the object has no sphere
            // collider.
            PaintBall(world, renderer->material.get(), sphere != nullptr ? sphere->Radius() : 0.12f);
        } else {
            // Objects on the ground layer or inside the pool also become surfaces for GroundBelow.
            PaintMesh(*renderer, world, object.Layer() == groundLayer_ || context.pool);
        }
        drawn = true;
    }
    // A player's and the ball's colliders are what their shapes already show.
    if (!drawn && context.shooter == nullptr && context.ball == nullptr)
        PaintColliders(object, world, context);

    // Children get the matrix actually used for drawing, including any interpolated pose.
    for (const auto& child : object.Children())
        Visit(*child, world, context);
}

void ScenePainter::PaintMesh(const eng::MeshRenderer& renderer, const Mat4& world, bool surface) {
    const eng::Material& material = renderer.material ? *renderer.material : *prop_;
    eng::Color secondary = material.secondaryColor;
    // A tiled box's grout is a material of its own in slot 1 when it has one.
    if (renderer.shape == MeshShape::TiledBox) {
        // An empty slot leaves the main material's secondary colour in place.
        if (const auto grout = renderer.Slot(1)) secondary = grout->color;
    }
    Add(renderer.shape, world, material.color, secondary);
    // Shadows land on the ground and on the water.
    if (surface) AddSurface(world, eng::kZero3, eng::kOne3);
}

void ScenePainter::PaintFiltered(const eng::MeshRenderer& renderer, const eng::MeshFilter& filter,
                                 const Mat4& world) {
    // Visit counts the object as drawn even then, so its colliders do not appear instead.
    if (!filter.mesh) return;
    for (int k = 0; k < filter.mesh->SubMeshCount(); ++k) {
        const std::shared_ptr<eng::Material>& own = renderer.Slot(k);
        // The colour comes from the sub-mesh's own slot, then the renderer's main material, then
        // prop_.
        const eng::Material* material = own ? own.get() : renderer.material.get();
        frame_->meshes.push_back(
            {filter.mesh, k, world, (material != nullptr ? material : prop_.get())->color});
    }
}

void ScenePainter::PaintSkinned(const eng::SkinnedMeshRenderer& renderer, int shooterIndex) {
    // The list is a member cleared for each figure, so its memory is reused.
    skinned_.clear();
    eng::SkinPieces(renderer, skinned_);
    const eng::Color& material = (renderer.material ? renderer.material : prop_)->color;
    // The remainder wraps round, so with more shooters than skins the tones repeat from the first.
    const eng::Color& skin = skins_[static_cast<std::size_t>(shooterIndex) % skins_.size()]->color;
    for (const eng::SkinnedDraw& draw : skinned_) {
        // Pieces marked as skin or hair take the shared colours; the others take the renderer's
        // material.
        const eng::Color& color = draw.color == eng::PieceColor::SkinTone ? skin
                                  : draw.color == eng::PieceColor::Hair   ? hair_->color
                                                                          : material;
        Add(draw.shape, draw.model, color);
    }
}

// Gives a visible shape to objects that have colliders but no renderer. Triggers are left out,
// since they are volumes that nothing bumps into.
void ScenePainter::PaintColliders(const eng::SceneObject& object, const Mat4& world, const Context& context) {
    // The ground and the pool are drawn by their renderers.
    if (object.Layer() == groundLayer_ || context.pool) return;
    // Goes through the whole component list, as one object may hold several colliders and each
    // solid one of these three kinds is drawn.
    for (const auto& component : object.Components()) {
        if (const auto* box = dynamic_cast<const eng::BoxCollider*>(component.get())) {
            if (box->IsTrigger()) continue;
            // The box mesh is 1 on a side, so the collider's size is its scale. Scaling is applied
            // first and the centre's offset second; the other way round, the offset would be
            // scaled as well.
            Add(MeshShape::Box, world * Translate(box->Center()) * Scale(box->Size()),
                (context.hoop != nullptr ? backboard_ : prop_)->color);
        } else if (const auto* sphere = dynamic_cast<const eng::SphereCollider*>(component.get())) {
            if (sphere->IsTrigger()) continue;
            // The sphere mesh is 1 across, so its scale is the diameter, twice the radius.
            Add(MeshShape::Sphere, world * Translate(sphere->Center()) * Scale(Vec3(2.0f * sphere->Radius())),
                prop_->color);
        } else if (const auto* capsule = dynamic_cast<const eng::CapsuleCollider*>(component.get())) {
            if (capsule->IsTrigger()) continue;
            const float r = capsule->Radius();
            // The capsule's height includes its round ends, so the straight part is shorter by a
            // radius at each end: height 2 and radius 0.5 give a half of 0.5. A height under twice
            // the radius gives 0, which leaves a sphere.
            const float half = std::max(0.0f, capsule->Height() * 0.5f - r);
            const Vec3 c = capsule->Center();
            Segment(eng::TransformPoint(world, c - Vec3(0, half, 0)),
                    eng::TransformPoint(world, c + Vec3(0, half, 0)), r, prop_->color);
        }
    }
}

void ScenePainter::PaintBall(const Mat4& world, const eng::Material* material, float radius) {
    const eng::Color color = material != nullptr ? material->color : prop_->color;
    const eng::Color seams = material != nullptr ? material->secondaryColor : eng::kBlack;
    // Just the picture is enlarged, not the collider: a radius of 0.12 is drawn 0.312 across.
    const float diameter = 2.0f * radius * kBallScale;
    Add(MeshShape::Sphere, world * Scale(Vec3(diameter)), color);
    // Two seam rings, crossing, turn with the ball.
    const float ring = diameter * 1.015f;
    // The torus's outer edge stands slightly proud of the ball, at 0.5075 of the diameter against
    // 0.5, so most of the tube is sunk and a thin seam shows.
    Add(MeshShape::Torus, world * Scale(Vec3(ring)), seams);
    // A quarter turn about z stands the flat ring upright, so it crosses the first at a right
    // angle.
    Add(MeshShape::Torus, world * eng::TRS(eng::kZero3, eng::Euler(0.0f, 0.0f, 90.0f), Vec3(ring)), seams);
    AddShadow(eng::TransformPoint(world, eng::kZero3), diameter * 0.6f);
}

void ScenePainter::PaintHoop(const Mat4& world) {
    // The rim in front of the backboard, the net hanging from it, the post behind.
    const Vec3 rim{0.0f, 0.0f, -0.3f};
    // The torus is 1 across, so the rim measures 0.62; the larger y scale thickens its tube
    // upwards and downwards.
    Add(MeshShape::Torus, world * Translate(rim) * Scale(Vec3(0.62f, 1.4f, 0.62f)), rim_->color);
    // The cone's wide end is at its bottom, so the negative y scale turns it over: 0.56 across
    // just under the rim, narrowing to 0.28 at 0.43 below it.
    Add(MeshShape::Cone,
        world * Translate(rim + Vec3(0.0f, -0.22f, 0.0f)) * Scale(Vec3(0.56f, -0.42f, 0.56f)), net_->color);
    Segment(eng::TransformPoint(world, {0.0f, 0.0f, 0.02f}), eng::TransformPoint(world, {0.0f, 0.0f, 0.12f}),
            0.03f, rim_->color);
    const Vec3 top = eng::TransformPoint(world, {0.0f, 0.55f, 0.3f});
    // The foot takes its x and z from the top and a fixed world height of -1.2, so the post stands
    // upright and reaches the same level however high or tilted the hoop is.
    Segment(top, {top.x, -1.2f, top.z}, 0.09f, post_->color);
    Segment(eng::TransformPoint(world, {0.0f, 0.55f, 0.14f}), top, 0.07f, post_->color);
}

// Draws a rod with round ends between two world points: a cylinder turned from upright to the
// direction needed, plus a sphere at both ends. The spheres also fill the gap where two rods meet
// at an angle, as the hoop's post and arm do.
void ScenePainter::Segment(Vec3 from, Vec3 to, float radius, const eng::Color& color) {
    const Vec3 along = to - from;
    const float length = eng::Length(along);
    const float d = 2.0f * radius;
    // Points this close have no usable direction, and dividing by their distance could give
    // nonsense; the spheres alone are enough then.
    if (length > 1e-4f) {
        const eng::Quat turn = eng::FromToRotation(eng::kUp, along / length);
        Add(MeshShape::Cylinder, eng::TRS((from + to) * 0.5f, turn, {d, length, d}), color);
    }
    Add(MeshShape::Sphere, eng::TRS(from, eng::kIdentity, Vec3(d)), color);
    Add(MeshShape::Sphere, eng::TRS(to, eng::kIdentity, Vec3(d)), color);
}

void ScenePainter::Add(MeshShape shape, const Mat4& model, const eng::Color& color,
                       const eng::Color& secondary) {
    // Needs frame_, so it must be called from within Paint.
    frame_->items.push_back({shape, model, color, secondary});
}

// Stores the span between two opposite corners of the box. Taking min and max per axis keeps it in
// order when a negative scale or a half turn swaps the corners.
void ScenePainter::AddSurface(const Mat4& world, Vec3 center, Vec3 size) {
    const Vec3 a = eng::TransformPoint(world, center - size * 0.5f);
    const Vec3 b = eng::TransformPoint(world, center + size * 0.5f);
    surfaces_.push_back({glm::min(a, b), glm::max(a, b)});
}

void ScenePainter::AddShadow(Vec3 above, float radius) {
    // The strength of 0 is a placeholder that Paint replaces once the height is known.
    pendingShadows_.push_back({above, radius, 0.0f});
}

// Finds the highest surface under a point, by its top. The 0.05 of slack still accepts a floor the
// point has sunk into a little: at y 1.0, tops at 0, 0.98 and 1.2 give 0.98.
float ScenePainter::GroundBelow(Vec3 point) const {
    float best = -1e9f;
    for (const Surface& surface : surfaces_) {
        const bool inside = point.x >= surface.min.x && point.x <= surface.max.x &&
                            point.z >= surface.min.z && point.z <= surface.max.z &&
                            surface.max.y <= point.y + 0.05f;
        if (inside) best = std::max(best, surface.max.y);
    }
    // With no surface below, best keeps its starting value and the ground is taken to be at height
    // 0.
    return best > -1e8f ? best : 0.0f;
}

}  // namespace vantrel::app
