/*
 * Checks the pose a rider takes along a spline slide, then the whole course of a ride: the move
 * onto the start, the ride itself and the drop past the end. The pose tests build a slide by code
 * and compare RiderPose with geometry worked out by hand. The ride tests use a court where the
 * rider's catch of the ball begins the move; they step frames until IsRiding changes, then read
 * the rider root's transform, the time scale and the recorded events. Their frame counts rest on
 * the move taking half a second, which is 30 frames.
 */
#include "game/gameplay/water_slide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/core/errors.h"
#include "engine/math/quaternion.h"
#include "engine/object/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "shooter_events_recorder.h"
#include "support/test_world.h"

namespace quellon::gameplay_testing::water_slide_test {
namespace {

using BezierSpline = Commons::Extras::Spline::BezierSpline;
using Space = BezierSpline::Space;
using ::testing::ElementsAre;

// Compares axis by axis with an absolute tolerance. The checks are non-fatal, so one failing call
// reports each axis that is off.
void ExpectNear(eng::Vec3 actual, eng::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Matches whole strings, so an event logged with its argument must be given with it, as in
// "OnShotTimerExceeded(Rider)".
int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// A slide built by code, turned `yawDegrees` about the vertical, its spline in its own local space.
struct SlideFixture {
    // CreateObject is given no world, so it relies on the world member, which is already built
    // when this body runs. The spline is filled and assigned before Initialize, so the slide is
    // set up on a complete curve.
    SlideFixture(std::vector<eng::Vec3> points, float yawDegrees, eng::Vec3 position = eng::kZero3) {
        eng::SceneObject& object = eng::CreateObject("Slide");
        object.GetTransform().SetPosition(position);
        yaw = eng::AngleAxis(yawDegrees, eng::kUp);
        object.GetTransform().SetRotation(yaw);
        BezierSpline* spline = object.AddComponent<BezierSpline>();
        spline->points = std::move(points);
        // Four points make one cubic curve with two end points, hence two modes. Free ties no
        // handle to another, so the points stay as the test gave them.
        spline->modes = {Commons::Extras::Spline::BezierControlPointMode::Free,
                         Commons::Extras::Spline::BezierControlPointMode::Free};
        slide = object.AddComponent<WaterSlide>();
        slide->spline = spline;
        slide->Initialize();
    }
    // Only rotates. A direction can be compared as it comes back, but a point also needs the
    // slide's position added, as the straight-slide test does.
    eng::Vec3 Turned(eng::Vec3 local) const { return eng::Rotate(yaw, local); }

    testsupport::TestWorld world;
    eng::Quat yaw = eng::kIdentity;
    WaterSlide* slide = nullptr;
};

// Straight down from 4 units up to 8 units ahead: the tangent is (0, -1, 2) / sqrt(5) everywhere, so the
// rider faces the slide's normal (0, 2, 1) / sqrt(5), head up the slide.
TEST(WaterSlidePose, OnAStraightSlideTheRiderLiesOnItFeetFirstAtEveryFraction) {
    const float r5 = std::sqrt(5.0f);
    for (const float yawDegrees : {0.0f, 90.0f}) {
        SCOPED_TRACE("slide turned " + std::to_string(yawDegrees));
        const eng::Vec3 at{1.0f, 2.0f, 3.0f};
        // The handles sit at one and two thirds of the way, so the curve is a straight line run
        // through evenly: fraction 0.5 is the midpoint (0, 2, 4).
        SlideFixture f({{0, 4, 0}, {0, 4 - 4 / 3.0f, 8 / 3.0f}, {0, 4 - 8 / 3.0f, 16 / 3.0f}, {0, 0, 8}},
                       yawDegrees, at);
        struct Case {
            float fraction;
            eng::Vec3 local;
        };
        for (const Case& c : {Case{0.0f, {0, 4, 0}}, Case{0.5f, {0, 2, 4}}, Case{1.0f, {0, 0, 8}}}) {
            SCOPED_TRACE("fraction " + std::to_string(c.fraction));
            const WaterSlide::Pose pose = f.slide->RiderPose(c.fraction);
            ExpectNear(pose.position, at + f.Turned(c.local), 5e-3f);
            // Crossing the tangent (0, -1, 2) with right (1, 0, 0) gives (0, 2, 1), the side of
            // the slide that looks up. The head direction is the tangent negated, (0, 1, -2).
            ExpectNear(eng::Rotate(pose.rotation, eng::kForward), f.Turned(eng::Vec3(0, 2, 1) / r5));
            ExpectNear(eng::Rotate(pose.rotation, eng::kUp), f.Turned(eng::Vec3(0, 1, -2) / r5));
        }
    }
}

// Leaves at 30 degrees down and runs out level; turned 60 degrees so that no world axis lines up
// with it. Where it is level the rider faces straight up, which is the look rotation's up hint:
// without care his roll would jump there.
TEST(WaterSlidePose, RiderPosesChangeSmoothlyAlongASlideThatEasesOutLevel) {
    const float c30 = std::cos(30.0f * 3.14159265f / 180.0f);
    // The first handle drops 1 over a run of 2 cos 30 = 1.732, a slope of tan 30. The last two
    // points share the height -2.5, so the tangent ends level.
    SlideFixture f({{0, 0, 0}, {0, -1.0f, 2 * c30}, {0, -2.5f, 5}, {0, -2.5f, 7}}, 60.0f);
    WaterSlide::Pose previous = f.slide->RiderPose(0.0f);
    const int steps = 500;
    // The arc length between two poses if the rider advances evenly. A chord is no longer than its
    // arc, so the 1.5 below is slack, while a jump along the curve still fails.
    const float spacing = f.slide->spline->Length() / steps;
    for (int i = 1; i <= steps; ++i) {
        const float fraction = static_cast<float>(i) / steps;
        SCOPED_TRACE("fraction " + std::to_string(fraction));
        const WaterSlide::Pose pose = f.slide->RiderPose(fraction);
        // The slide bends by 30 degrees in all, so 500 steps turn the rider 0.06 degrees each on
        // average; a sudden roll would be far above 0.5. ASSERT stops at the first bad step
        // instead of repeating the failure for the rest.
        ASSERT_LT(eng::Angle(previous.rotation, pose.rotation), 0.5f);
        ASSERT_LT(eng::Distance(previous.position, pose.position), 1.5f * spacing);
        previous = pose;
    }
    // Level at the end: facing up, head still up the slide.
    const WaterSlide::Pose end = f.slide->RiderPose(1.0f);
    ExpectNear(eng::Rotate(end.rotation, eng::kForward), eng::kUp);
    ExpectNear(eng::Rotate(end.rotation, eng::kUp), f.Turned({0, 0, -1}));
}

// The up hint is world up, so on a part that climbs the head points the way he slides: a slide that
// dips and climbs again turns the rider over at its lowest point. Slides are meant to run downhill.
TEST(WaterSlidePose, OnAClimbTheRiderTurnsOverToGoHeadFirst) {
    // The curve is symmetrical: it sinks to -1.5 at z = 4, halfway, and climbs back to 0. The
    // fractions 0.2 and 0.8 therefore lie on opposite sides of the lowest point.
    SlideFixture f({{0, 0, 0}, {0, -2, 3}, {0, -2, 5}, {0, 0, 8}}, 0.0f);
    const float length = f.slide->spline->Length();
    const eng::Vec3 down = f.slide->spline->GetTangentsAtDistance(0.2f * length, Space::World);
    const eng::Vec3 up = f.slide->spline->GetTangentsAtDistance(0.8f * length, Space::World);
    // The dot product of the head direction with the direction of travel is near -1 when the head
    // trails and near 1 when it leads.
    EXPECT_LT(eng::Dot(eng::Rotate(f.slide->RiderPose(0.2f).rotation, eng::kUp), down), -0.9f)
        << "feet first";
    EXPECT_GT(eng::Dot(eng::Rotate(f.slide->RiderPose(0.8f).rotation, eng::kUp), up), 0.9f) << "head first";
}

// The pool court with the ball passed to its slide rider; his slide runs from (-4, 3, 4) down to
// (-4, 0.5, 10), facing +z.
class RideCourt : public Court {
  public:
    // The ball is detached from its parent before the rider receives it. The catch itself starts
    // the move onto the slide, so the tests need no RideSlide call of their own.
    RideCourt() {
        Step();
        GetBall().GetTransform().SetParent(nullptr, true);
        Rider().ReceiveShot(GetBall(), false, true);
        fx.Clear();
    }
    Shooter& Rider() { return ShooterNamed("Rider"); }
    WaterSlide& Slide() { return *eng::FindFirst<WaterSlide>(); }
    eng::Transform& RiderRoot() { return *Rider().CharacterRootParent(); }
    // The limit of 60 frames is twice what the move takes, so a ride that never starts gives false
    // instead of hanging the test.
    bool RideStarted() {
        return RunUntil([&] { return Slide().IsRiding(); }, 60);
    }
    bool IsDynamic() { return !Rider().GetObject().GetComponent<eng::RigidBody>()->IsKinematic(); }
};

TEST(WaterSlideRide, TheRiderIsMovedOntoTheSlidesStartAndOnlyThenMayThrow) {
    RideCourt court;
    ShooterEventsRecorder events;
    const double caught = eng::Time::GameTime();
    // Ten of the move's 30 frames: the rider is still on his way, so the throw below must be
    // ignored and leave no event behind.
    court.Step(10);
    court.Rider().ShootBall(court.B(), false, true);
    EXPECT_EQ(court.Rider().BallInPossession(), &court.GetBall()) << "no throw while moved onto the slide";
    EXPECT_THAT(events.Log(), ::testing::IsEmpty());

    ASSERT_TRUE(court.RideStarted());
    // The start of the ride is noticed only at a frame boundary, so the half second is checked to
    // within one and a half frames.
    EXPECT_NEAR(eng::Time::GameTime() - caught, 0.5, 1.5 * testsupport::TestWorld::kFrame);
    ExpectNear(court.RiderRoot().Position(), {-4.0f, 3.0f, 4.0f});
    // Crossing with world right, not a turned right, is enough here because the court's slide
    // faces +z.
    const eng::Vec3 tangent = eng::Normalized(
        court.Slide().spline->GetTangentsAtDistance(0.01f * court.Slide().spline->Length(), Space::World));
    ExpectNear(court.RiderRoot().Forward(), eng::Normalized(eng::Cross(tangent, eng::kRight)));
    EXPECT_THAT(court.fx.Names(), ElementsAre("OnBallEnteredSlide"));

    court.Rider().ShootBall(court.B(), false, true);
    EXPECT_EQ(court.Rider().BallInPossession(), nullptr) << "throws once riding";
}

// ActivatedSlowMo turns true in both cases as the ride passes the fraction; only the time scale
// tells them apart, 0.15 with the ball and 1 without.
TEST(WaterSlideRide, SlowMotionStartsOnceAtTheSlowMotionFractionOnlyWhileTheRiderHoldsTheBall) {
    struct Case {
        const char* name;
        bool holding;
        float scale;
    };
    for (const Case& c : {Case{"holding the ball", true, 0.15f}, Case{"empty-handed", false, 1.0f}}) {
        SCOPED_TRACE(c.name);
        RideCourt court;
        ASSERT_TRUE(court.RideStarted());
        const double start = eng::Time::GameTime();
        if (!c.holding) court.Rider().ShootBall(court.GetHoop(), false, true);
        // Keeps the time of the last frame on which the flag was still unset. With the time after
        // the loop it brackets the switch: below 0.65 of the ride on one frame, at or above it on
        // the next.
        double before = start;
        ASSERT_TRUE(court.RunUntil(
            [&] {
                if (court.Slide().ActivatedSlowMo()) return true;
                before = eng::Time::GameTime();
                // Checked inside the condition, so that every frame before the switch is seen to
                // run at normal speed.
                EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
                return false;
            },
            60));
        const float rideDuration = court.Slide().settings.rideDuration;
        EXPECT_LT((before - start) / rideDuration, 0.65);
        EXPECT_GE((eng::Time::GameTime() - start) / rideDuration, 0.65);
        EXPECT_FLOAT_EQ(eng::Time::Scale(), c.scale);
        if (!c.holding) continue;

        // A throw ends the slow motion, and the rest of the ride brings none.
        court.Rider().ShootBall(court.GetHoop(), false, true);
        court.Step(5);
        EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
    }
}

TEST(WaterSlideRide, ReachingTheEndStillHoldingTheBallLosesTheLevel) {
    struct Case {
        const char* name;
        bool holding;
        // Expected count for both the timer event and the exit effect, which come together or not
        // at all.
        int losses;
    };
    for (const Case& c : {Case{"holding the ball", true, 1}, Case{"empty-handed", false, 0}}) {
        SCOPED_TRACE(c.name);
        RideCourt court;
        ASSERT_TRUE(court.RideStarted());
        // Thrown before the recorder exists, so the events of the throw itself stay out of the
        // count.
        if (!c.holding) court.Rider().ShootBall(court.GetHoop(), false, true);
        ShooterEventsRecorder events;
        court.fx.Clear();
        ASSERT_TRUE(court.RunUntil([&] { return !court.Slide().IsRiding(); }, 400));
        EXPECT_EQ(Count(events.Log(), "OnShotTimerExceeded(Rider)"), c.losses);
        EXPECT_EQ(Count(court.fx.Names(), "OnBallExitedSlide"), c.losses);
        EXPECT_TRUE(court.IsDynamic());
        // Only this ride was slowed, so a scale of 1 shows that reaching the end also ends the
        // slow motion.
        if (c.holding) {
            EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
        }
        // On the frame where IsRiding turns false he is still at the end point; the drop has not
        // moved him yet.
        ExpectNear(court.RiderRoot().Position(), {-4.0f, 0.5f, 10.0f});
    }
}

TEST(WaterSlideRide, AtTheEndTheRiderDropsAheadAndBelowItLevelled) {
    RideCourt court;
    ASSERT_TRUE(court.RideStarted());
    court.Rider().ShootBall(court.GetHoop(), false, true);
    ASSERT_TRUE(court.RunUntil([&] { return !court.Slide().IsRiding(); }, 400));
    // IsRiding ends here, but ShooterRidingSlide is cleared only after the drop, so the time
    // between the two is the fall duration.
    const double end = eng::Time::GameTime();
    EXPECT_EQ(court.Slide().ShooterRidingSlide(), &court.Rider()) << "still his while he drops";

    ASSERT_TRUE(court.RunUntil([&] { return court.Slide().ShooterRidingSlide() == nullptr; }, 60));
    EXPECT_NEAR(eng::Time::GameTime() - end, court.Slide().settings.fallDuration,
                1.5 * testsupport::TestWorld::kFrame);
    // The end point, 2 along the slide's forward (+z), 4 down.
    ExpectNear(court.RiderRoot().Position(), {-4.0f, -3.5f, 12.0f});
    EXPECT_LT(eng::Angle(court.RiderRoot().Rotation(), eng::kIdentity), 0.01f);
}

// Calls during the move onto the slide are ignored as well as once riding: a second move would
// announce the ride twice.
TEST(WaterSlideRide, ASecondRideIsIgnoredDuringTheMoveOntoTheSlideAndOnceRiding) {
    struct Case {
        const char* name;
        int framesBefore;  // after the catch; the move takes 30
    };
    for (const Case& c : {Case{"during the move onto the slide", 15}, Case{"once riding", 40}}) {
        SCOPED_TRACE(c.name);
        RideCourt court;
        const double caught = eng::Time::GameTime();
        court.Step(c.framesBefore);
        // Read before the second call, so the branch goes by the state in which that call arrived.
        const bool riding = court.Slide().IsRiding();
        court.Slide().RideSlide(court.Rider());
        if (riding) {
            court.Step();
            // The slide starts at z = 4, so a rider sent back to it would be short of 4.5.
            EXPECT_GT(court.RiderRoot().Position().z, 4.5f) << "rides on, not moved back to the start";
        } else {
            ASSERT_TRUE(court.RideStarted());
            // A move begun afresh at frame 15 would end about 0.25 + 0.5 = 0.75 seconds after the
            // catch, well past this limit of about 0.525.
            EXPECT_LT(eng::Time::GameTime() - caught, 0.5 + 1.5 * testsupport::TestWorld::kFrame)
                << "the first call's move goes on";
        }
        ASSERT_TRUE(court.RunUntil([&] { return !court.Slide().IsRiding(); }, 400));
        EXPECT_EQ(Count(court.fx.Names(), "OnBallEnteredSlide"), 1);
    }
}

TEST(WaterSlideRide, AShooterWhoIsNoSlideRiderIsNotTakenOntoTheSlide) {
    // A plain court, since RideCourt would already have its own rider on the way to the slide.
    Court court;
    court.Step();
    Shooter& b = court.B();
    const eng::Vec3 before = b.CharacterRootParent()->Position();
    court.GetBall().GetTransform().SetParent(nullptr, true);
    b.ReceiveShot(court.GetBall(), false, false);
    eng::FindFirst<WaterSlide>()->RideSlide(b);
    // Longer than the 30 frames of a move, so one wrongly started would have finished and changed
    // the position, which is compared exactly.
    court.Step(40);
    EXPECT_EQ(eng::FindFirst<WaterSlide>()->ShooterRidingSlide(), nullptr);
    EXPECT_EQ(b.CharacterRootParent()->Position(), before);
}

TEST(WaterSlideRide, ASplineOfFewerThanTwoPointsCannotBeRidden) {
    Court court;
    court.Step();
    WaterSlide& slide = *eng::FindFirst<WaterSlide>();
    slide.spline->points = {{0.0f, 0.0f, 0.0f}};
    // A try block instead of EXPECT_THROW, so that the message can be compared too. An error of
    // another type would leave the test and be reported by the framework as a failure.
    try {
        slide.RideSlide(court.ShooterNamed("Rider"));
        FAIL() << "no error";
    } catch (const eng::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "WaterSlide bezier spline can not have less than 2 points");
    }
}

}  // namespace
}  // namespace quellon::gameplay_testing::water_slide_test
