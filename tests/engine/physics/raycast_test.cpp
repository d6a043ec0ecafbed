/*
 * Casts rays from the origin at a row of spheres along +x and compares the name and distance of
 * the hit with what the mask, the length limit and the current scene should give. The constructor
 * builds the row, and Cast boils one query down to a short string. No test here runs a step, so
 * each expected hit relies on queries seeing colliders as soon as they are added, moved or
 * switched off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/errors.h"
#include "engine/data/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "physics_test_support.h"

namespace physicstest {
namespace {

using eng::Vec3;

// The layer must lie in 0 to 31, as a wider or negative shift is undefined. Bit(8) is 256.
constexpr std::uint32_t Bit(int layer) {
    return 1u << layer;
}

// Spheres of radius 0.5 along +x: a solid at 2 (layer 8), a solid at 4 (layer 9), a trigger at 6
// (layer 0), and at 8 a solid child of a body that floats above it (layer 10).
class RaycastTest : public ::testing::Test, public PhysicsFixture {
  protected:
    RaycastTest() {
        world.Engine().GetPhysics().SetGravity({0, 0, 0});
        near = &Place("Near", {2, 0, 0}, 8, false);
        Place("Middle", {4, 0, 0}, 9, false);
        Place("Trigger", {6, 0, 0}, 0, true);
        eng::SceneObject& body = Object("Body", {8, 1, 0});
        Body(body, BodyKind::Dynamic);
        // The position is local to the body at (8, 1, 0), so the sphere's centre lands on the ray
        // at (8, 0, 0) and its near side at 7.5.
        Place("BodyPart", {0, -1, 0}, 10, false, &body);
    }

    eng::SceneObject& Place(const std::string& name, Vec3 position, int layer, bool trigger,
                            eng::SceneObject* parent = nullptr) {
        eng::SceneObject& object = Object(name, position, parent);
        object.SetLayer(layer);
        Sphere(object, 0.5f, trigger);
        return object;
    }

    // The name of the hit object and the distance, or "none".
    std::string Cast(std::uint32_t mask, float maxDistance = eng::kInfinity, Vec3 direction = {1, 0, 0}) {
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast({0, 0, 0}, direction, hit, maxDistance, mask)) return "none";
        // With the ray starting at the origin and running along +x, x equals the distance and the
        // surface faces back at -1. A hit in another direction would fail here.
        EXPECT_NEAR(hit.point.x, hit.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
        // Cuts rather than rounds: 1.500000 becomes 1.50, but 3.499999 would read 3.49.
        return hit.collider->GetObject().Name() + " at " + std::to_string(hit.distance).substr(0, 4);
    }

    eng::SceneObject* near = nullptr;
};

TEST_F(RaycastTest, TheNearestColliderOnAMaskedLayerIsHitBeforeAnyStep) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        float maxDistance;
        std::string expected;
    };
    // Near sides lie 0.5 before the centres, so 1.4 stops short of the sphere at 2, and 3.6 just
    // reaches the one at 4.
    const Case cases[] = {
        {"every layer", eng::kAllLayers, eng::kInfinity, "Near at 1.50"},
        {"all but the nearest layer", ~Bit(8), eng::kInfinity, "Middle at 3.50"},
        {"triggers are hit", Bit(0), eng::kInfinity, "Trigger at 5.50"},
        {"a body's child collider by its own layer", Bit(10), eng::kInfinity, "BodyPart at 7.50"},
        {"no layer", 0, eng::kInfinity, "none"},
        {"too short", eng::kAllLayers, 1.4f, "none"},
        {"just long enough", Bit(9), 3.6f, "Middle at 3.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cast(c.mask, c.maxDistance), c.expected);
    }
    // A direction of zero length hits nothing and does not throw.
    EXPECT_EQ(Cast(eng::kAllLayers, eng::kInfinity, {0, 0, 0}), "none");
}

TEST_F(RaycastTest, MasksAreMadeFromLayerNames) {
    EXPECT_EQ(eng::Layers::Mask({"Default", "Water"}), Bit(0) | Bit(4));
    EXPECT_EQ(eng::Layers::Mask({}), 0u);
    EXPECT_THROW(eng::Layers::Mask({"Default", "Ground"}), eng::ArgumentError) << "no such layer here";
    near->SetLayer(eng::Layers::IndexOf("Water"));
    EXPECT_EQ(Cast(eng::Layers::Mask({"Water"})), "Near at 1.50");
}

TEST_F(RaycastTest, RaysSeeTheSceneAsItIsNow) {
    near->GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(Cast(eng::kAllLayers), "Near at 0.50");
    near->SetActive(false);
    EXPECT_EQ(Cast(eng::kAllLayers), "Middle at 3.50");
}

}  // namespace
}  // namespace physicstest
