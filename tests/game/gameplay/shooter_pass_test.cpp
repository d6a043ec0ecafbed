/*
 * Plays passes between shooters on a simulated court and checks what throwing, catching, holding
 * and running out of time do to the ball, the time scale, the haptics and the order of events.
 * Most tests start from a shared state in which Shooter_A has the ball in slow motion; those that
 * need the state before that, or a fresh one per row, build their own court. Time matters
 * throughout: flights and catch timers run on game time, which a possession slows to a tenth,
 * while the shot clock runs on real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "court_fixture.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/hoop.h"
#include "game/init/game_systems.h"
#include "platform/haptics/feedback_type.h"
#include "shooter_events_recorder.h"

namespace quellon::gameplay_testing {
namespace {

using eng::platform::FeedbackType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tells whether a shooter has been let go to fall under physics. The rigid body must exist, as it
// is used unchecked.
bool IsDynamic(const Shooter& shooter) {
    const auto* body = shooter.GetObject().GetComponent<eng::RigidBody>();
    return !body->IsKinematic() && body->UseGravity();
}

// The court once Shooter_A has had the level's first possession, as the level gives it a quarter
// second after the start, and the camera has arrived at A.
class PassCourt : public Court {
  public:
    // With the camera arrived, A's shot clock of 2 real seconds is already running when a test
    // begins. The recorders are emptied last, so that a test sees only what follows its own
    // set-up.
    PassCourt() {
        Step();  // past time 0, so that the first pulse plays at once
        A().OnShotStartedTowardsThisReceiver(GetBall(), 0.0f, false);
        A().ReceiveShot(GetBall(), false, true);
        A().OnCameraSwitchComplete();
        Step();
        fx.Clear();
        haptics.Clear();
    }

    // The pass from A to B, up to B's catch.
    void PassToB(bool perfect = false) {
        A().ShootBall(B(), perfect, true);
        ASSERT_TRUE(RunUntil([&] { return B().BallInPossession() != nullptr; }, 120));
    }
};

class ShooterPassTest : public ::testing::Test, public PassCourt {
  protected:
    // Built after the PassCourt base, so the first possession given in that constructor is not in
    // this log.
    ShooterEventsRecorder events;
};

// The wait is for four effect events rather than for the catch, because the splash comes after it.
// The jump comes before the catch, as the receiver's animation starts during the flight.
TEST_F(ShooterPassTest, APassRaisesLeftHandJumpCatchAndSplashInThatOrder) {
    A().ShootBall(B(), false, true);
    ASSERT_TRUE(RunUntil([&] { return fx.Log().size() >= 4; }, 60 * 5));

    EXPECT_THAT(fx.Names(), ElementsAre("OnBallLeftHand", "OnPersonJump", "OnBallReceivedByPerson",
                                        "OnPersonSplashedDown"));
    EXPECT_EQ(B().BallInPossession(), &GetBall());
    EXPECT_EQ(A().BallInPossession(), nullptr);
    EXPECT_EQ(world.World().EscapedCount(), 0) << Escaped();
}

TEST(ShooterPass, TheFirstPossessionCountsAPassButIsTheInitialReceiverWithoutAPulse) {
    Court court;
    // Past time 0 a pulse would play at once, so an empty list below means that none was asked
    // for.
    court.Step();
    ShooterEventsRecorder first;
    Ball& ball = court.GetBall();
    court.A().ReceiveShot(ball, false, true);

    EXPECT_THAT(first.Log(), ElementsAre("OnBallReceived(Shooter_A, False, True)"));
    EXPECT_EQ(ball.NumberOfPreviousNormalPasses(), 1);
    EXPECT_EQ(ball.NumberOfPreviousPerfectPasses(), 0);
    EXPECT_THAT(court.haptics.Pulses(), IsEmpty());
    EXPECT_THAT(court.fx.Log(), ElementsAre("OnBallReceivedByPerson(" +
                                            FxText(ball.GetTransform().Position()) + ", False, 1, 0)"));
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.1f);
}

// The tracker is read inside both callbacks to pin down when it counts: still 0 in the shooter's
// event, already 1 in the effect event, and -1 if a callback never ran. The ball's normal count of
// 1 comes from the first possession in the fixture, its perfect count from this pass.
TEST_F(ShooterPassTest, ACatchSlowsTimeCountsThePassPulsesAndReportsInOrder) {
    auto* tracker = Vantrel::Init::GameSystems::CurrencyTrackerSystem();
    int perfectCountAtReceived = -1;
    int perfectCountAtHub = -1;
    const eng::Subscription received = Shooter::OnBallReceived.Subscribe(
        [&](Shooter&, bool, bool) { perfectCountAtReceived = tracker->perfectPassCount; });
    const eng::Subscription hub = GameFxEvents::OnBallReceivedByPerson.Subscribe(
        [&](eng::Vec3, bool, int, int) { perfectCountAtHub = tracker->perfectPassCount; });
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.1f) << "A holds the ball";

    A().ShootBall(B(), true, true);
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f) << "the flight runs at full speed";
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy)) << "the throw";
    EXPECT_TRUE(IsDynamic(A()));
    ASSERT_TRUE(RunUntil([&] { return B().BallInPossession() != nullptr; }, 120));

    EXPECT_FLOAT_EQ(eng::Time::Scale(), B().timeScaleAfterReceiving);
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy, FeedbackType::ImpactHeavy));
    EXPECT_EQ(GetBall().NumberOfPreviousNormalPasses(), 1);
    EXPECT_EQ(GetBall().NumberOfPreviousPerfectPasses(), 1);
    EXPECT_EQ(perfectCountAtReceived, 0) << "the tallies hear of the pass after OnBallReceived";
    EXPECT_EQ(perfectCountAtHub, 1) << "and before the effect event";
    EXPECT_THAT(events.Log(),
                ElementsAre("OnShotStartedTowardsShooter(Shooter_B)", "OnBallLeftHand(Shooter_A)",
                            "OnBallReceived(Shooter_B, True, False)"));
    EXPECT_EQ(fx.Log()[2],
              "OnBallReceivedByPerson(" + FxText(GetBall().GetTransform().Position()) + ", True, 1, 1)");
    EXPECT_EQ(GetBall().GetTransform().Parent(), B().handTransform.Get());
    EXPECT_EQ(GetBall().GetTransform().LocalPosition(), B().ballLocalPosInHand);
    EXPECT_FLOAT_EQ(Court::AnimatorOf(B()).Speed(), 0.0f) << "the catch pose holds until the camera arrives";
}

// Unlike ReceiveShot, HoldBall raises just the held event: the ball is parented to the hand, but
// both pass counts stay 0 and no catch effect plays.
TEST(ShooterPass, HoldingTheBallAtSetUpPutsItInTheHandWithoutCountingAPass) {
    Court court;
    ShooterEventsRecorder events;
    Ball& ball = court.GetBall();
    court.B().HoldBall(ball);

    EXPECT_THAT(events.Log(), ElementsAre("OnBallHeld(Shooter_B)"));
    EXPECT_EQ(court.B().BallInPossession(), &ball);
    EXPECT_EQ(ball.GetTransform().Parent(), court.B().handTransform.Get());
    EXPECT_EQ(ball.GetTransform().LocalPosition(), court.B().ballLocalPosInHand);
    EXPECT_EQ(ball.NumberOfPreviousNormalPasses() + ball.NumberOfPreviousPerfectPasses(), 0);
    EXPECT_THAT(court.fx.Log(), IsEmpty());
}

// The jump should start one clip length before the ball arrives. The long flight leaves 0.88 -
// 0.45 = 0.43 s to wait, or 0.38 s with the other clip. The short one gives 0.4 - 0.45 = -0.05, so
// the catch starts at the next frame with 0.05 as its start value.
TEST(ShooterPass, ShortFlightsStartTheCatchPartWayAndLongOnesOnTime) {
    struct Case {
        const char* name;
        eng::Vec3 position;  // of the receiver
    };
    const Case cases[] = {
        {"short", {4, 0, 2}},   // about 11 units: 0.4 s, shorter than the 0.45 s and 0.5 s catches
        {"long", {-4, 0, 24}},  // about 30 units: 0.88 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Court court;
        court.Step();
        Shooter& receiver = court.AddShooter("Receiver", c.position, eng::Euler(0, 180, 0));
        eng::Animator& animator = Court::AnimatorOf(receiver);
        double jumpTime = -1.0;
        float startAtJump = -1.0f;
        std::string stateAtJump;
        // The animator is read inside the event because later frames move it on from the start
        // value.
        const eng::Subscription jump = GameFxEvents::OnPersonJump.Subscribe([&](eng::Vec3, bool) {
            jumpTime = eng::Time::GameTime();
            startAtJump = animator.NormalizedTime();
            stateAtJump = animator.CurrentState();
        });
        const double throwTime = eng::Time::GameTime();
        court.A().ShootBall(receiver, false, true);
        const float duration = court.GetBall().ShotDuration();
        // The non-perfect catch chosen: its blend value tells which clip.
        const float clipLength = animator.GetFloat("CatchBlend") == 0.0f ? 0.45f : 0.5f;
        const float delay = duration - clipLength;

        ASSERT_TRUE(court.RunUntil([&] { return jumpTime >= 0.0; }, 120));
        EXPECT_EQ(stateAtJump, "CatchBlend");
        if (delay < 0.0f) {
            EXPECT_FLOAT_EQ(startAtJump, -delay) << "seconds early, passed as the start";
            EXPECT_NEAR(jumpTime - throwTime, 1.0 / 60.0, 1e-6) << "at the timers' next count";
        } else {
            EXPECT_FLOAT_EQ(startAtJump, 0.0f);
            EXPECT_NEAR(jumpTime - throwTime, delay, 1.0 / 60.0 + 1e-6);
        }
    }
}

TEST(ShooterPass, TheShotClockRunsOnRealTimeOnceBothBallAndCameraHaveArrived) {
    enum class Order { BallFirst, CameraFirst };
    for (Order order : {Order::BallFirst, Order::CameraFirst}) {
        SCOPED_TRACE(order == Order::BallFirst ? "ball first" : "camera first");
        Court court;
        court.Step();
        ShooterEventsRecorder seen;
        Shooter& b = court.B();
        if (order == Order::CameraFirst) b.OnCameraSwitchComplete();
        court.A().ShootBall(b, false, true);
        ASSERT_TRUE(court.RunUntil([&] { return b.BallInPossession() != nullptr; }, 120));
        if (order == Order::BallFirst) {
            EXPECT_FLOAT_EQ(Court::AnimatorOf(b).Speed(), 0.0f);
            court.Step(40, 0.125);  // five real seconds: no clock yet
            EXPECT_THAT(seen.Log(), ::testing::Not(::testing::Contains("OnShotTimerExceeded(Shooter_B)")));
            b.OnCameraSwitchComplete();
        }
        EXPECT_FLOAT_EQ(Court::AnimatorOf(b).Speed(), 1.0f);
        EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.1f);
        seen.Clear();
        const double gameStart = eng::Time::GameTime();

        court.Step(15, 0.125);  // 1.875 of the clock's 2 real seconds
        EXPECT_THAT(seen.Log(), IsEmpty());
        court.Step(1, 0.125);

        EXPECT_THAT(seen.Log(), ElementsAre("OnShotTimerExceeded(Shooter_B)"));
        EXPECT_LT(eng::Time::GameTime() - gameStart, 0.25) << "only a tenth of that in game time";
        EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
        EXPECT_TRUE(IsDynamic(b));
    }
}

// B throws after 1 of his 2 seconds, and the 5 that follow would cover the rest of a clock left
// running. Only B's event is ruled out, since the rider who gets the ball may raise the same one
// at the end of his ride.
TEST_F(ShooterPassTest, AThrowBeforeTheClockRunsOutSilencesIt) {
    PassToB();
    B().OnCameraSwitchComplete();
    Step(8, 0.125);
    B().ShootBall(ShooterNamed("Rider"), false, true);
    events.Clear();
    Step(40, 0.125);
    EXPECT_THAT(events.Log(), ::testing::Not(::testing::Contains("OnShotTimerExceeded(Shooter_B)")));
}

TEST(ShooterPass, OnlyAnOrdinaryShooterAskedForItRunsAClock) {
    struct Case {
        const char* shooter;
        bool failTimer;
        bool clock;
    };
    const Case cases[] = {
        {"Shooter_B", true, true},
        {"Shooter_B", false, false},
        {"Dunker", true, false},
        {"Rider", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + (c.failTimer ? " asked" : " not asked"));
        Court court;
        court.Step();
        ShooterEventsRecorder seen;
        Ball& ball = court.GetBall();
        // ReceiveShot is called here with no throw before it, so the ball is first detached from
        // its parent, keeping its world position.
        ball.GetTransform().SetParent(nullptr, true);
        Shooter& shooter = court.ShooterNamed(c.shooter);
        shooter.ReceiveShot(ball, false, c.failTimer);
        shooter.OnCameraSwitchComplete();
        // Past the 2 s clock, before the rider's ride (about 2.7 s with its slow motion) ends, which
        // raises the same event when he still holds the ball.
        court.Step(20, 0.125);
        const bool ranOut = std::count(seen.Log().begin(), seen.Log().end(),
                                       "OnShotTimerExceeded(" + std::string(c.shooter) + ")") == 1;
        EXPECT_EQ(ranOut, c.clock);
    }
}

TEST(ShooterPass, ShootBallWithoutTheBallByADunkerOrBeforeTheRideDoesNothing) {
    struct Case {
        const char* name;
        const char* thrower;
        bool handOverFirst;  // the thrower receives the ball first
    };
    const Case cases[] = {
        {"without the ball", "Shooter_B", false},
        {"a dunker", "Dunker", true},
        {"a rider before his ride", "Rider", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Court court;
        court.Step();
        Ball& ball = court.GetBall();
        Shooter& thrower = court.ShooterNamed(c.thrower);
        // The one who must still have the ball after the refused throw: the thrower himself, or A
        // when the thrower never had it.
        Shooter& holder = c.handOverFirst ? thrower : court.A();
        if (c.handOverFirst) {
            ball.GetTransform().SetParent(nullptr, true);
            thrower.ReceiveShot(ball, false, true);
        }
        ShooterEventsRecorder seen;
        court.fx.Clear();
        court.haptics.Clear();
        // Noted rather than fixed, because the rows differ in whether a catch has already slowed
        // time.
        const float scale = eng::Time::Scale();

        thrower.ShootBall(&thrower == &court.B() ? court.ShooterNamed("Rider") : court.B(), false, true);
        court.Step(20);  // within the rider's half-second move onto his slide; his ride starts after

        EXPECT_THAT(seen.Log(), IsEmpty());
        EXPECT_THAT(court.fx.Log(), IsEmpty());
        EXPECT_THAT(court.haptics.Pulses(), IsEmpty());
        EXPECT_EQ(holder.BallInPossession(), &ball);
        EXPECT_EQ(ball.CurrentState(), Ball::State::Received);
        EXPECT_FLOAT_EQ(eng::Time::Scale(), scale);
        EXPECT_FALSE(IsDynamic(thrower));
    }
}

// A's possession has left time at a tenth, so it is set back to 1 for game time to match the
// frames. For a flight of 1 s the reach starts at 0.55 or 0.5 s, depending on the clip, and the
// drop follows when the ball would have arrived. The wait sees the new state one frame late, hence
// a normalized time of 0.037 for the 0.45 s clip.
TEST_F(ShooterPassTest, ANearMissMakesTheShooterReachThenDrop) {
    Shooter& b = B();
    eng::Animator& animator = Court::AnimatorOf(b);
    eng::Time::SetScale(1.0f);
    Step();
    const double start = eng::Time::GameTime();
    b.OnNearMissShotStartedTowardsReceiver(1.0f);
    const float clipLength = animator.GetFloat("CatchBlend") == 0.0f ? 0.45f : 0.5f;

    ASSERT_TRUE(RunUntil([&] { return animator.CurrentState() == "CatchBlend"; }, 120));
    EXPECT_NEAR(eng::Time::GameTime() - start, 1.0 - clipLength, 1.0 / 60.0 + 1e-6);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f / 60.0f / clipLength) << "from the start, a frame ago";
    EXPECT_FALSE(IsDynamic(b));
    ASSERT_TRUE(RunUntil([&] { return IsDynamic(b); }, 120));
    EXPECT_NEAR(eng::Time::GameTime() - start, 1.0, 2.0 / 60.0 + 1e-6);
    EXPECT_THAT(events.Log(), IsEmpty()) << "no shooter event for a near miss";
}

// The 0.7 s flight alone would make B jump after about 0.2 s, well inside the first 60 frames; the
// 1.5 s flight is due about a second in. The last 60 frames check that no second jump follows.
TEST_F(ShooterPassTest, ANewerCatchTimerSilencesTheOlderOne) {
    Shooter& b = B();
    eng::Time::SetScale(1.0f);
    b.OnShotStartedTowardsThisReceiver(GetBall(), 0.7f, false);
    b.OnShotStartedTowardsThisReceiver(GetBall(), 1.5f, false);
    Step(60);
    EXPECT_THAT(fx.Names(), IsEmpty()) << "the first catch's time has passed";
    ASSERT_TRUE(RunUntil([&] { return !fx.Log().empty(); }, 60));
    EXPECT_THAT(fx.Names(), ElementsAre("OnPersonJump"));
    Step(60);
    EXPECT_EQ(fx.Log().size(), 1u);
}

// Both timers have to be pending before the shooters are disabled, or there would be nothing to
// silence. The 5 real seconds cover B's 2 second clock and the rider's catch, which slow motion
// stretches to at most 1.5. A stays enabled, and his cheer proves that the score event did reach
// the shooters.
TEST_F(ShooterPassTest, DisablingAShooterSilencesItsPendingTimersAndReactions) {
    PassToB();
    B().OnCameraSwitchComplete();  // the clock runs
    Shooter& rider = ShooterNamed("Rider");
    rider.OnShotStartedTowardsThisReceiver(GetBall(), 0.6f, false);  // the catch due within 1.5 real s
    B().SetEnabled(false);
    rider.SetEnabled(false);
    events.Clear();
    fx.Clear();

    Step(40, 0.125);
    Hoop::OnShotScored.Raise(false);

    EXPECT_THAT(events.Log(), IsEmpty());
    EXPECT_THAT(fx.Names(), ::testing::Not(::testing::Contains("OnPersonJump")));
    EXPECT_NE(Court::AnimatorOf(B()).CurrentState(), "Cheer");
    EXPECT_EQ(Court::AnimatorOf(A()).CurrentState(), "Cheer") << "the others still cheer";
}

}  // namespace
}  // namespace quellon::gameplay_testing
