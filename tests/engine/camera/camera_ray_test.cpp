/*
 * Checks how a camera turns screen pixels into world rays and what those rays hit. The expected
 * directions are worked out by hand from the field of view and the shape of the screen, then
 * compared with ScreenPointToRay, both with a screen size passed in and with the one held by the
 * input. The ray-cast test places two walls on different layers and varies the mask and distance.
 * The fixture keeps one camera in a test world, and Place resets its pose and field of view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "../math/math_expect.h"
#include "engine/camera/camera.h"
#include "engine/core/errors.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "support/test_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class CameraRayTest : public ::testing::Test {
  protected:
    CameraRayTest() {
        eng::SceneObject& object = eng::CreateObject("Main Camera");
        camera = object.AddComponent<eng::Camera>();
    }

    // Overwrites position, rotation and field of view together, so no case inherits anything from
    // the one before.
    eng::Camera& Place(Vec3 position, eng::Quat rotation, float fieldOfView) {
        camera->GetTransform().SetPosition(position);
        camera->GetTransform().SetRotation(rotation);
        camera->SetFieldOfView(fieldOfView);
        return *camera;
    }

    testsupport::TestWorld world;
    eng::Camera* camera = nullptr;
};

TEST_F(CameraRayTest, RaysStartAtTheCameraAndPassThroughThePixel) {
    const float tan30 = std::tan(30.0f * eng::kDeg2Rad);
    struct Case {
        const char* name;
        Vec3 position;
        eng::Quat rotation;
        float fieldOfView;
        Vec2 pixel;
        Vec2 screen;
        Vec3 direction;
    };
    // Directions are given where the ray crosses the plane one unit ahead. The field of view is
    // vertical, so the top edge is at y = tan(fov / 2) and the right edge at that times width /
    // height. For 60 degrees on 1080 x 1920 the corner is about (0.325, 0.577, 1). Pixel (0, 0) is
    // the bottom left, hence (-1, -1, 1) at 90 degrees.
    const Case cases[] = {
        {"centre of a square screen", {0, 0, 0}, eng::kIdentity, 90, {500, 500}, {1000, 1000}, {0, 0, 1}},
        {"bottom-left corner", {0, 0, 0}, eng::kIdentity, 90, {0, 0}, {1000, 1000}, {-1, -1, 1}},
        {"top-right corner of a portrait screen",
         {1, 2, 3},
         eng::kIdentity,
         60,
         {1080, 1920},
         {1080, 1920},
         {tan30 * 1080.0f / 1920.0f, tan30, 1}},
        {"centre of a camera turned right",
         {0, 5, 0},
         eng::Euler(0, 90, 0),
         60,
         {540, 960},
         {1080, 1920},
         {1, 0, 0}},
        {"centre of a camera looking down",
         {0, 5, 0},
         eng::Euler(90, 0, 0),
         60,
         {540, 960},
         {1080, 1920},
         {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Ray ray = Place(c.position, c.rotation, c.fieldOfView).ScreenPointToRay(c.pixel, c.screen);
        EXPECT_TRUE(eng::math_expect::VecNear(c.position, ray.origin, 1e-5f));
        EXPECT_TRUE(eng::math_expect::VecNear(eng::Normalized(c.direction), ray.direction, 1e-5f));
    }
}

TEST_F(CameraRayTest, TheScreenOfTheInputIsUsedWhenNoneIsGiven) {
    Place({0, 0, 0}, eng::kIdentity, 90);
    eng::Input::Current().SetScreenSize(200, 100);
    // The right edge at mid height: tan(45 degrees) is 1 and the screen is 200 / 100 = 2 times as
    // wide as high, so x is 2 and y is 0.
    EXPECT_TRUE(eng::math_expect::VecNear(eng::Normalized(Vec3(2, 0, 1)),
                                          camera->ScreenPointToRay({200, 50}).direction, 1e-5f));
    EXPECT_EQ(eng::Camera::Main(), camera);
}

TEST_F(CameraRayTest, ScreenRayCastsHitOnlyTheLayersOfTheMask) {
    world.Engine().GetPhysics().SetGravity({0, 0, 0});
    Place({0, 0, 0}, eng::kIdentity, 60);
    // Each wall is 1 thick and centred on z, so its front face is half a unit nearer: 4.5 for the
    // near wall and 9.5 for the far one.
    const auto wall = [](const std::string& name, float z, int layer) {
        eng::SceneObject& object = eng::CreateObject(name);
        object.GetTransform().SetPosition({0, 0, z});
        object.SetLayer(layer);
        object.AddComponent<eng::BoxCollider>()->SetSize({100, 100, 1});
    };
    wall("Near", 5, 8);
    wall("Far", 10, 9);
    struct Case {
        std::uint32_t mask;
        float maxDistance;
        std::string expected;
    };
    // With mask 1 << 9 the ray passes through the near wall on layer 8. The last case finds
    // nothing because the far face at 9.5 is beyond the limit of 8.
    const Case cases[] = {
        {eng::kAllLayers, eng::kInfinity, "Near"},
        {1u << 9, eng::kInfinity, "Far"},
        {1u << 0, eng::kInfinity, "none"},
        {1u << 9, 8.0f, "none"},
    };
    const Vec2 centre = eng::Input::Current().ScreenSize() * 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " with mask " + std::to_string(c.mask));
        eng::RaycastHit hit;
        const bool found = camera->RaycastFromScreen(centre, hit, c.mask, c.maxDistance);
        // The collider is read only when something was found.
        EXPECT_EQ(found ? hit.collider->GetObject().Name() : "none", c.expected);
    }
    // A corner ray meets the near wall off the axis, where the corner's direction says.
    eng::RaycastHit hit;
    ASSERT_TRUE(camera->RaycastFromScreen({0, 0}, hit));
    // Scales the direction until its z reaches the near face at 4.5. This works because the camera
    // sits unrotated at the origin.
    const Vec3 expected =
        camera->ScreenPointToRay({0, 0}).direction * (4.5f / camera->ScreenPointToRay({0, 0}).direction.z);
    EXPECT_TRUE(eng::math_expect::VecNear(expected, hit.point, 1e-3f));
}

TEST_F(CameraRayTest, AFieldOfViewOutsideZeroTo180IsRefused) {
    // NaN fails every ordered comparison, so a check written only as "at most 0 or at least 180"
    // would let it through.
    for (float bad : {0.0f, -10.0f, 180.0f, std::nanf("")}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(camera->SetFieldOfView(bad), eng::ArgumentOutOfRangeError);
    }
    // No valid value was set in this test, so 60 is the camera's starting value, and refused calls
    // must leave it alone.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
}

}  // namespace
