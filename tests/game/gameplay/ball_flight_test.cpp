/*
 * Follows the ball from Shoot to its arrival at a receiver, covering flight time, curve, arrival
 * frame, state changes and the fever that perfect arrivals build up. The fixture detaches the ball
 * from the shooter holding it and each test places a ProbeReceiver, which records the calls it
 * gets. A completed flight leaves two entries, one when the shot starts and one when it arrives,
 * so a calls size of 2 is the usual sign that the ball has landed. Tests that change the time
 * scale check which durations follow game time and which follow real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "court_fixture.h"
#include "engine/core/format.h"
#include "engine/math/math_expect.h"
#include "engine/object/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/fever_controller.h"
#include "probe_receiver.h"

namespace quellon::gameplay_testing {
namespace {

using eng::Vec3;
using eng::math_expect::VecNear;
using ::testing::ElementsAre;
using ::testing::Field;

// The expected time is 0.25 * exp(0.042 * distance). A distance of 0 gives 0.25 s, 10 units give
// 0.25 * exp(0.42), about 0.38 s, and 30 units give 0.25 * exp(1.26), about 0.88 s. Height counts
// like any other axis: (0, 18, 24) is 30 units long.
TEST(BallShotDuration, GrowsExponentiallyWithTheStraightDistance) {
    struct Case {
        Vec3 end;
        float seconds;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.25f},
        {{6, 0, 8}, 0.25f * std::exp(0.42f)},  // 10 units: about 0.38 s
        {{0, 20, 0}, 0.25f * std::exp(0.84f)},
        {{0, 18, 24}, 0.25f * std::exp(1.26f)},  // 30 units: about 0.88 s
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Ball::GetShotDuration({0, 0, 0}, c.end), c.seconds) << c.end.x << ", " << c.end.z;
        // The way back takes as long as the way there, so throwing up or down makes no difference.
        EXPECT_FLOAT_EQ(Ball::GetShotDuration(c.end, {0, 0, 0}), c.seconds);
    }
    EXPECT_NEAR(Ball::GetShotDuration({0, 0, 0}, {0, 0, 30}), 0.88f, 0.005f);
}

// Flights of the ball on its own, to a probe receiver placed by each test.
class BallFlightTest : public CourtTest {
  protected:
    BallFlightTest() {
        // Let go of the ball where Shooter_A holds it, so only the ball acts.
        GetBall().GetTransform().SetParent(nullptr, true);
        start = BallPosition();
        Step();  // past time 0, so that pulses are not held back
    }

    // Each call creates another object and this helper removes none, so probes from earlier passes
    // are still in the world during later ones.
    ProbeReceiver& ProbeAt(Vec3 position) {
        eng::SceneObject& object = eng::CreateObject("Probe");
        object.GetTransform().SetPosition(position);
        return *object.AddComponent<ProbeReceiver>();
    }

    Vec3 start;
};

// The inner control points lie at a quarter and three quarters of the offset, each with an extra
// lift. The lift of p1 is 0.15 times the distance: 1.5 for 10 units, 4.5 for 30. The lift of p2 is
// 1.5 for the level pass and 3 for both passes that rise by 2, whatever their distance. The lift
// comes on top of the offset's own height, so with a rise of 2 over 10 units p1 is 0.5 + 1.5 = 2
// above the start and p2 is 1.5 + 3 = 4.5 above it.
TEST_F(BallFlightTest, ControlPointsAndDurationOfTheWorkedPasses) {
    struct Case {
        const char* name;
        Vec3 offset;  // receive point from the ball
        float p1Lift;
        float p2Lift;
    };
    const Case cases[] = {
        {"level, 10 units", {6, 0, 8}, 1.5f, 1.5f},
        {"2 up, 10 units", {0, 2, std::sqrt(96.0f)}, 1.5f, 3.0f},
        {"2 up, 30 units", {std::sqrt(896.0f), 2, 0}, 4.5f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because the previous pass left the ball at its own target.
        const Vec3 from = BallPosition();
        const Vec3 to = from + c.offset;
        ProbeReceiver& probe = ProbeAt(to);
        GetBall().Shoot(&probe, to, false, true);

        const BezierCurve& curve = GetBall().Trajectory();
        EXPECT_EQ(curve.p0, from);
        EXPECT_EQ(curve.p3, to);
        EXPECT_TRUE(VecNear(from + c.offset * 0.25f + Vec3(0, c.p1Lift, 0), curve.p1, 1e-4f));
        EXPECT_TRUE(VecNear(from + c.offset * 0.75f + Vec3(0, c.p2Lift, 0), curve.p2, 1e-4f));
        EXPECT_FLOAT_EQ(GetBall().ShotDuration(), Ball::GetShotDuration(from, to));
        ASSERT_EQ(probe.calls.size(), 1u);
        EXPECT_EQ(probe.calls[0].what,
                  "Started(" + eng::Text::Shortest(Ball::GetShotDuration(from, to)) + ", False)");
        // Lets the pass land before the next case throws the same ball again.
        ASSERT_TRUE(RunUntil([&] { return probe.calls.size() == 2; }, 120));
    }
}

TEST_F(BallFlightTest, ArrivesExactlyAtTheReceivePointOnTheFrameItsFlightTimeIsUp) {
    const Vec3 target = start + Vec3(0, 2, std::sqrt(896.0f));  // 30 units: 0.88 s, 53 frames of 1/60 s
    ProbeReceiver& probe = ProbeAt(target);
    GetBall().Shoot(&probe, target, true, true);
    const double shotTime = eng::Time::GameTime();
    const float duration = GetBall().ShotDuration();
    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Airborne);
    EXPECT_EQ(eng::Time::Scale(), 1.0f);

    int frames = 0;
    // Looks one frame ahead, so the loop ends just before the step that reaches the flight time.
    // At 60 frames a second 0.8814 s is 52.9 frames: 52 steps stay in the air and the step after
    // the loop is the arrival.
    while (eng::Time::GameTime() + testsupport::TestWorld::kFrame - shotTime < duration) {
        Step();
        ++frames;
        ASSERT_EQ(probe.calls.size(), 1u) << "arrived early, after " << frames << " frames";
        EXPECT_GT(eng::SqrLength(BallPosition() - target), 0.01f);
    }
    Step();

    ASSERT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(probe.calls[1].what, "ReceiveShot(True, True)");
    // Compared exactly, since the ball has to be put on the receive point before the receiver is
    // told. A position merely taken from the curve could stop a little short of it.
    EXPECT_EQ(probe.calls[1].ballPos, target);
    EXPECT_EQ(BallPosition(), target);
    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Received);
    EXPECT_FALSE(GetBall().PerfectShot()) << "cleared after a successful arrival";
    EXPECT_EQ(frames, 52);
}

TEST_F(BallFlightTest, FeverFromThreePerfectArrivalsLastsThreeRealSecondsAtATenthOfTheTimeScale) {
    std::vector<double> startedAndEnded;
    const eng::Subscription activated = FeverController::OnFeverActivated.Subscribe(
        [&](float) { startedAndEnded.push_back(eng::Time::RealTimeSinceStartup()); });
    const eng::Subscription ended = FeverController::OnFeverEnded.Subscribe(
        [&] { startedAndEnded.push_back(eng::Time::RealTimeSinceStartup()); });
    eng::Time::SetScale(0.1f);
    ProbeReceiver& probe = ProbeAt(start);
    for (int pass = 1; pass <= 3; ++pass) {
        GetBall().Shoot(&probe, start, true, true);
        // Every pass adds a start and an arrival to the same probe, so pass n is over at 2n calls.
        ASSERT_TRUE(RunUntil([&] { return probe.calls.size() == static_cast<std::size_t>(2 * pass); }, 400));
    }
    ASSERT_EQ(startedAndEnded.size(), 1u) << "the third perfect arrival fills the meter";
    ASSERT_TRUE(RunUntil([&] { return startedAndEnded.size() == 2; }, 400));
    // Both moments can only be seen on a frame, hence the tolerance of one and a half frames.
    EXPECT_NEAR(startedAndEnded[1] - startedAndEnded[0], 3.0, 1.5 / 60.0);
}

TEST_F(BallFlightTest, AFlightToItsOwnSpotTakesAQuarterSecondAndArrivesOnTheFirstFrame) {
    ProbeReceiver& probe = ProbeAt(start);
    GetBall().Shoot(&probe, start, false, true);
    EXPECT_FLOAT_EQ(GetBall().ShotDuration(), 0.25f);

    // One frame is far less than the 0.25 s flight time, so a ball that is already at its target
    // does not wait for that time to run out.
    Step();

    EXPECT_THAT(probe.calls, ElementsAre(Field(&ProbeReceiver::Call::what, "Started(0.25, False)"),
                                         Field(&ProbeReceiver::Call::what, "ReceiveShot(False, True)")));
    // A flight from a point to itself has no direction. Normalizing a zero vector could put NaN
    // into the rotation, and it would spread to everything attached to the ball.
    const eng::Quat rotation = GetBall().GetTransform().Rotation();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(rotation[i]));
    EXPECT_EQ(BallPosition(), start);
}

TEST_F(BallFlightTest, AnUnsuccessfulFlightArrivesAsSuchAndKeepsItsPerfectFlag) {
    const Vec3 target = start + Vec3(3, 0, 4);
    ProbeReceiver& probe = ProbeAt(target);
    GetBall().Shoot(&probe, target, true, false);
    ASSERT_TRUE(RunUntil([&] { return probe.calls.size() == 2; }, 60));

    EXPECT_EQ(probe.calls[1].what, "Unsuccessful");
    // Only a successful arrival clears the flag, so after a miss it can still be read.
    EXPECT_TRUE(GetBall().PerfectShot());
    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Received);
}

TEST_F(BallFlightTest, AReceiverThatFreesTheBallStillLeavesItReceivedWithoutInterpolation) {
    const Vec3 target = start + Vec3(3, 0, 4);
    ProbeReceiver& probe = ProbeAt(target);
    Ball::State stateInside = Ball::State::Airborne;
    // EnablePhysics runs inside the arrival call, which puts the ball in the Free state for a
    // moment. The ball sets Received and switches interpolation off after the receiver returns, so
    // those win, while the body stays dynamic as the receiver left it.
    probe.onReceive = [&](Ball& ball) {
        ball.EnablePhysics();
        stateInside = ball.CurrentState();
    };
    GetBall().Shoot(&probe, target, false, true);
    const auto* body = GetBall().GetObject().GetComponent<eng::RigidBody>();
    EXPECT_EQ(body->GetInterpolation(), eng::Interpolation::Interpolate);
    ASSERT_TRUE(RunUntil([&] { return probe.calls.size() == 2; }, 60));

    EXPECT_EQ(stateInside, Ball::State::Free);
    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Received);
    EXPECT_EQ(body->GetInterpolation(), eng::Interpolation::None);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(BallFlightTest, FlightProgressRunsOnScaledGameTime) {
    const Vec3 target = start + Vec3(0, 0, 10);
    ProbeReceiver& probe = ProbeAt(target);
    eng::Time::SetScale(0.1f);
    GetBall().Shoot(&probe, target, false, true);  // back to full speed for the flight
    // Ten units take about 0.38 s, or 22.8 frames, which makes 23 at full speed. At half speed the
    // flight needs about 46, so after 24 steps the ball must still be in the air, and the limit
    // below leaves a little room past the expected arrival.
    const int fullSpeedFrames = 1 + static_cast<int>(GetBall().ShotDuration() * 60.0f);
    eng::Time::SetScale(0.5f);  // a slow motion set after the throw slows the flight

    Step(fullSpeedFrames + 1);
    EXPECT_EQ(probe.calls.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return probe.calls.size() == 2; }, 2 * fullSpeedFrames + 2));
}

TEST_F(BallFlightTest, PassesCountByKindAndNeverReset) {
    Ball& ball = GetBall();
    for (bool perfect : {false, true, true, false, false})
        ball.IncrementConsecutivePassCount(perfect);
    EXPECT_EQ(ball.NumberOfPreviousNormalPasses(), 3);
    EXPECT_EQ(ball.NumberOfPreviousPerfectPasses(), 2);
    const Vec3 target = start + Vec3(1, 0, 0);
    ball.Shoot(&ProbeAt(target), target, true, true);
    // A flight of one unit lasts about 0.26 s, or 16 frames, so 30 steps include the arrival.
    Step(30);
    EXPECT_EQ(ball.NumberOfPreviousNormalPasses(), 3) << "the receiver counts, not the flight";
    EXPECT_EQ(ball.NumberOfPreviousPerfectPasses(), 2);
}

}  // namespace
}  // namespace quellon::gameplay_testing
