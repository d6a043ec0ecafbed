/*
 * Drives a camera brain frame by frame and checks which virtual camera it picks, how it blends
 * between them and what pose the main camera ends up with. The fixture owns a test world, a main
 * camera with a brain, and a list of arrivals filled by the brain's blendCompleted event. Tests
 * change priorities, targets or blend times, step the world, and then read the brain, since the
 * changes are looked at after a step. The noise test at the end builds worlds of its own to
 * compare whole runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../math/math_expect.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "support/test_world.h"

namespace {

using eng::Vec3;

// A main camera with a brain, and virtual cameras made by name; arrivals are written down by name.
class CameraBrainTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so the world already exists when the first
    // object is created.
    CameraBrainTest() {
        eng::SceneObject& object = eng::CreateObject("Main Camera");
        camera = object.AddComponent<eng::Camera>();
        brain = object.AddComponent<eng::CameraBrain>();
        // The callback writes to arrivals through this. The token is declared after arrivals and
        // the world, so it is destroyed before both.
        token = brain->blendCompleted.Subscribe(
            [this](eng::VirtualCamera& live) { arrivals.push_back(live.GetObject().Name()); });
    }

    eng::VirtualCamera& Vcam(const std::string& name, Vec3 position, int priority) {
        eng::SceneObject& object = eng::CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto* vcam = object.AddComponent<eng::VirtualCamera>();
        vcam->SetPriority(priority);
        return *vcam;
    }

    std::string LiveName() const { return brain->Live() ? brain->Live()->GetObject().Name() : "none"; }

    // Frames until the next arrival, at most `limit`.
    int FramesToArrive(int limit) {
        // Only arrivals made during this call count. The result includes the arriving frame, so 1
        // means the very next step, and -1 means that the limit ran out.
        const std::size_t before = arrivals.size();
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step();
            if (arrivals.size() > before) return frame;
        }
        return -1;
    }

    testsupport::TestWorld world;
    eng::Camera* camera = nullptr;
    eng::CameraBrain* brain = nullptr;
    std::vector<std::string> arrivals;
    eng::Subscription token;
};

TEST_F(CameraBrainTest, TheHighestPriorityIsLiveAndTiesGoToTheCameraRaisedLast) {
    eng::VirtualCamera& a = Vcam("A", {0, 0, 0}, 1);
    eng::VirtualCamera& b = Vcam("B", {1, 0, 0}, 3);
    Vcam("C", {2, 0, 0}, 2);
    world.Step();
    EXPECT_EQ(LiveName(), "B");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* live;
    };
    // The steps build on one another and can't be reordered. After B drops to 0, A is live at 3,
    // and destroying A leaves C at 2 ahead of B at 0.
    const Step steps[] = {
        {"A raised to B's priority wins the tie", [&] { a.SetPriority(3); }, "A"},
        {"B set again to the same priority takes it back", [&] { b.SetPriority(3); }, "B"},
        {"B disabled leaves A", [&] { b.SetEnabled(false); }, "A"},
        {"B enabled again counts as raised", [&] { b.SetEnabled(true); }, "B"},
        {"B lowered gives way", [&] { b.SetPriority(0); }, "A"},
        {"A destroyed leaves the next highest", [&] { eng::Destroy(a.GetObject()); }, "C"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        world.Step(2);
        EXPECT_EQ(LiveName(), step.live);
    }
}

TEST_F(CameraBrainTest, TheFirstCameraIsACutAndTheMainCameraTakesItsPose) {
    eng::VirtualCamera& a = Vcam("A", {1, 2, 3}, 0);
    a.GetTransform().SetRotation(eng::Euler(10, 20, 0));
    a.SetFieldOfView(40);
    // The blend time is left at its default here, so the one-frame arrival shows that the first
    // camera never blends in, and that a cut is reported as an arrival too.
    EXPECT_EQ(FramesToArrive(1), 1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(eng::math_expect::VecNear({1, 2, 3}, camera->GetTransform().Position()));
    EXPECT_TRUE(eng::math_expect::SameRotation(eng::Euler(10, 20, 0), camera->GetTransform().Rotation()));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);
}

TEST_F(CameraBrainTest, BlendsRunOnGameTimeUnlessTheBrainIgnoresTheTimeScale) {
    struct Case {
        const char* name;
        float scale;
        bool ignoreTimeScale;
        int frames;  // at 60 frames a second, for a blend of 1 s
    };
    // Frames are blend seconds times 60, divided by the scale when game time is used: 1 * 60 / 0.1
    // = 600. Ignoring the scale brings it back to 60.
    const Case cases[] = {
        {"game time at scale 1", 1.0f, false, 60},
        {"game time at scale 0.1", 0.1f, false, 600},
        {"real time at scale 0.1", 0.1f, true, 60},
    };
    eng::VirtualCamera& a = Vcam("A", {0, 0, 0}, 1);
    eng::VirtualCamera& b = Vcam("B", {10, 0, 0}, 0);
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Time::SetScale(c.scale);
        brain->SetIgnoreTimeScale(c.ignoreTimeScale);
        brain->SetDefaultBlendTime(1);
        world.Step();
        // Raise whichever is not live.
        eng::VirtualCamera& next = brain->Live() == &a ? b : a;
        // Arrivals grow with each case, so the new priority always beats the earlier ones. The cut
        // to A makes the count 1, so B gets 6, then A gets 7, then B gets 8.
        next.SetPriority(5 + static_cast<int>(arrivals.size()));
        // This frame starts the blend and is not part of the count, which covers the frames after
        // it.
        world.Step();
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_EQ(FramesToArrive(2000), c.frames);
        EXPECT_EQ(arrivals.back(), next.GetObject().Name());
        EXPECT_TRUE(eng::math_expect::VecNear(next.GetTransform().Position(), brain->Pose().position));
    }
}

TEST_F(CameraBrainTest, ABlendEasesFromWhereTheViewWasAndOnlyItsEndIsAnArrival) {
    Vcam("A", {0, 0, 0}, 1);
    eng::VirtualCamera& b = Vcam("B", {10, 0, 0}, 0);
    eng::VirtualCamera& c = Vcam("C", {0, 0, 10}, 0);
    world.Step();
    // Drops the cut to A, so the final comparison sees only what the blends report.
    arrivals.clear();
    brain->SetDefaultBlendTime(0.5f);
    b.SetPriority(2);
    // One frame starts the blend and 15 of its 30 frames follow (0.5 s at 60 a second), which puts
    // the view at x = 5 between 0 and 10.
    world.Step(16);  // halfway through 30 frames: the ease is at its middle
    EXPECT_NEAR(brain->Pose().position.x, 5.0f, 0.05f);
    c.SetPriority(3);               // interrupts: blends on from the halfway view
    brain->SetDefaultBlendTime(2);  // taken when the next blend starts
    world.Step();
    // The view must go on from about x = 5. A jump to B at x = 10 or back to A at x = 0 would fall
    // outside the tolerance.
    EXPECT_TRUE(eng::math_expect::VecNear({5, 0, 0}, brain->Pose().position, 0.2f));
    // The new time of 2 s gives 2 * 60 = 120 frames after the starting one. B's blend was cut
    // short, so B must not appear among the arrivals.
    EXPECT_EQ(FramesToArrive(200), 120);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"C"}));

    brain->SetDefaultBlendTime(0);
    b.SetPriority(4);
    EXPECT_EQ(FramesToArrive(1), 1);  // a blend time of 0 cuts
    EXPECT_TRUE(eng::math_expect::VecNear({10, 0, 0}, camera->GetTransform().Position()));
    EXPECT_THROW(brain->SetDefaultBlendTime(-1), eng::ArgumentOutOfRangeError);
}

TEST_F(CameraBrainTest, VirtualCamerasFollowAndLookAtTheirTargetsUntilCleared) {
    eng::SceneObject& target = eng::CreateObject("Target");
    eng::VirtualCamera& vcam = Vcam("A", {0, 0, 0}, 1);
    vcam.SetFollowOffset({0, 2, -4});
    vcam.SetFollow(&target.GetTransform());
    vcam.SetLookAt(&target.GetTransform());
    target.GetTransform().SetPosition({3, 0, 0});
    world.Step();
    // The offset is added to the target's position: (3, 0, 0) + (0, 2, -4) = (3, 2, -4). Looking
    // back at the target then gives the direction (0, -2, 4) before normalising.
    EXPECT_TRUE(eng::math_expect::VecNear({3, 2, -4}, camera->GetTransform().Position()));
    EXPECT_TRUE(eng::math_expect::VecNear(eng::Normalized(Vec3(0, -2, 4)), camera->GetTransform().Forward()));

    vcam.SetFollow(nullptr);
    vcam.SetLookAt(nullptr);
    target.GetTransform().SetPosition({9, 0, 0});
    world.Step();
    // With the follow cleared, the camera stays where it last was, although the target has moved
    // to x = 9.
    EXPECT_TRUE(eng::math_expect::VecNear({3, 2, -4}, camera->GetTransform().Position()));
}

// The poses of a shaking camera over 30 frames, in a fresh world seeded with `seed`.
std::vector<Vec3> Shake(std::uint64_t seed, float amplitudeGain) {
    testsupport::TestWorld world;
    // Seeded before any component is made or any frame is stepped, so nothing in the run can draw
    // from an earlier sequence.
    eng::Random::Seed(seed);
    eng::SceneObject& main = eng::CreateObject("Main Camera");
    main.AddComponent<eng::Camera>();
    const auto* brain = main.AddComponent<eng::CameraBrain>();
    eng::SceneObject& object = eng::CreateObject("Dunk");
    object.AddComponent<eng::VirtualCamera>();
    auto* noise = object.AddComponent<eng::CameraNoise>();
    noise->SetAmplitudeGain(amplitudeGain);
    noise->SetFrequencyGain(6);
    std::vector<Vec3> poses;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        // Adding the unit forward vector folds position and rotation into one point, so a shake in
        // either shows up. A roll about the view axis alone would not. At rest the point is (0, 0,
        // 1).
        poses.push_back(brain->Pose().position + eng::Forward(brain->Pose().rotation));
    }
    return poses;
}

// A plain TEST rather than the fixture, so that the world made inside each Shake call is the only
// one alive.
TEST(CameraNoiseTest, AShakeReplaysWithItsSeedAndIsStillAtGainZero) {
    const std::vector<Vec3> first = Shake(7, 2.5f);
    // Compared exactly, without tolerance: the same seed must give the same floats in all 30
    // frames. The check of first against last frame rules out a constant offset passing as a
    // shake.
    EXPECT_EQ(Shake(7, 2.5f), first);
    EXPECT_NE(Shake(8, 2.5f), first);
    EXPECT_NE(first.front(), first.back());
    for (const Vec3& pose : Shake(7, 0.0f))
        EXPECT_TRUE(eng::math_expect::VecNear({0, 0, 1}, pose));
}

}  // namespace
