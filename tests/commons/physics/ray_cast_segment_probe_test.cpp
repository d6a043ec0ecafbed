/*
 * Steps a small physics world and checks what two ray probes record about the spheres in front of
 * them. The fixture places the spheres, a helper builds a probe with its own end marker and range,
 * and the results are read back from the probe's public fields after the world has stepped. One
 * test tries ranges on either side of the sphere a probe can see; the other shortens the range of
 * a probe that has already hit.
 */
#include <gtest/gtest.h>

#include <string>

#include "commons/physics/draw_ray_cast_segment.h"
#include "commons/physics/draw_ray_cast_segment_for_camera.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "support/test_world.h"

namespace quellon::Commons::Physics::RayCasting {
namespace {

// A probe at the origin looking down +z, a sphere of radius 0.5 on layer 12 at z 3 and one on layer 11
// at z 5: the plain probe sees only the first, the camera's only the second.
class RayCastSegmentProbeTest : public ::testing::Test {
  protected:
    RayCastSegmentProbeTest() {
        // Without gravity no body can fall off the probe's axis while the world steps, so the
        // expected distances hold.
        world.Engine().GetPhysics().SetGravity({0, 0, 0});
        Sphere("OnTwelve", 3.0f, DrawRayCastSegment::kLayer);
        Sphere("OnEleven", 5.0f, DrawRayCastSegmentForCamera::kLayer);
    }

    void Sphere(const std::string& name, float z, int layer) {
        eng::SceneObject& object = eng::CreateObject(name);
        object.GetTransform().SetLocalPosition({0, 0, z});
        object.SetLayer(layer);
        object.AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    }

    template <class Probe>
    Probe& MakeProbe(float range) {
        eng::SceneObject& object = eng::CreateObject("Probe");
        // The marker is a child of the probe object, which is why its local z can be compared with
        // the range directly.
        eng::SceneObject& end = eng::CreateObject("RayEnd", &object);
        auto* probe = object.AddComponent<Probe>();
        probe->rayEnd = &end.GetTransform();
        probe->range = range;
        return *probe;
    }

    // Enough for the first frame and then a fixed step.
    void Run() { world.Step(3, 0.02); }

    testsupport::TestWorld world;
};

TEST_F(RayCastSegmentProbeTest, EachProbeSeesOnlyItsLayerWithinItsRange) {
    struct Case {
        const char* name;
        bool camera;
        float range;
        bool detected;
        const char* object;
        // Measured to the near surface, not the centre: 3 - 0.5 = 2.5 for layer 12 and 5 - 0.5 =
        // 4.5 for layer 11. The short ranges, 2 and 4, end just before those surfaces.
        float distance;
    };
    const Case cases[] = {
        {"plain probe reaches layer 12", false, 10.0f, true, "OnTwelve", 2.5f},
        {"plain probe stops short", false, 2.0f, false, "", 0.0f},
        {"camera probe passes layer 12 to reach 11", true, 10.0f, true, "OnEleven", 4.5f},
        {"camera probe stops short", true, 4.0f, false, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two calls return references to different types. Casting the first to the base lets
        // the conditional convert the second as well, so `probe` refers to the component itself
        // and not to a copy.
        RayCastSegmentProbe& probe =
            c.camera ? static_cast<RayCastSegmentProbe&>(MakeProbe<DrawRayCastSegmentForCamera>(c.range))
                     : MakeProbe<DrawRayCastSegment>(c.range);
        Run();
        // A mask has one bit per layer, so layer 12 gives 4096 and layer 11 gives 2048.
        EXPECT_EQ(probe.maskPack.Value(), 1 << (c.camera ? 11 : 12));
        EXPECT_FLOAT_EQ(probe.rayEnd->LocalPosition().z, c.range);
        EXPECT_FLOAT_EQ(probe.forward.z, 1.0f);
        EXPECT_EQ(probe.detected, c.detected);
        if (c.detected) {
            ASSERT_NE(probe.objectInRange.Get(), nullptr);
            EXPECT_EQ(probe.objectInRange->Name(), c.object);
            EXPECT_NEAR(probe.rayHitDistance, c.distance, 1e-4f);
        } else {
            EXPECT_EQ(probe.objectInRange.Get(), nullptr);
        }
        // The probe goes before the next row builds its own, and the extra step gives the world a
        // frame to finish the removal.
        eng::World::Current().Destroy(probe.GetObject());
        world.Step();
    }
}

// A miss after a hit clears only the flag: the distance and the object are the last ones seen.
TEST_F(RayCastSegmentProbeTest, AMissKeepsTheLastHit) {
    auto& probe = MakeProbe<DrawRayCastSegment>(10.0f);
    Run();
    ASSERT_TRUE(probe.detected);

    // The near surface is 2.5 away, so a range of 1 turns the earlier hit into a miss on the same
    // probe.
    probe.range = 1.0f;
    Run();
    EXPECT_FALSE(probe.detected);
    EXPECT_FLOAT_EQ(probe.rayEnd->LocalPosition().z, 1.0f);
    EXPECT_NEAR(probe.rayHitDistance, 2.5f, 1e-4f);
    ASSERT_NE(probe.objectInRange.Get(), nullptr);
    EXPECT_EQ(probe.objectInRange->Name(), "OnTwelve");
}

}  // namespace
}  // namespace quellon::Commons::Physics::RayCasting
