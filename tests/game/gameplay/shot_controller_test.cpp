/*
 * Checks how the shot controller turns an aim into a throw: it follows who has received the ball,
 * picks a receiver along the aim and launches the ball at it, or throws it away when nobody fits.
 * The fixture puts a controller over a live court, and tests feed it aims directly, through the
 * controls event or through a trampoline bounce. The controller learns of possession from the
 * catch, so it must be initialised before the ball is handed over. The markers for who made the
 * last shot are static and are cleared at set-up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/animation/animation_curve.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"
#include "engine/time/time.h"
#include "game/gameplay/chance_draw.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/shot_controller.h"
#include "game/gameplay/trampoline.h"
#include "hoop_events.h"
#include "probe_receiver.h"

namespace quellon::gameplay_testing {
namespace {

using eng::Vec3;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The court with a shot controller over the given receivers (all the shooters and the hoop unless
// a test says otherwise), the tolerance the same at every distance.
class ShotCourt : public Court {
  public:
    // The member `controller` is created before this body runs, so Initialize can already use it.
    ShotCourt() { Initialize({&A(), &B(), &ShooterNamed("Dunker"), &ShooterNamed("Rider"), &GetHoop()}); }
    explicit ShotCourt(const std::vector<IShotReceiver*>& receivers) { Initialize(receivers); }

    // The level's first possession, as the level gives it, with the camera already there.
    void GiveFirstPossession(Shooter& shooter) {
        // Follows the order of a real catch: the shot is announced, received, and then the camera
        // switch completes. The effects are cleared at the end, so the first entry a test sees
        // comes from its own throw.
        shooter.OnShotStartedTowardsThisReceiver(GetBall(), 0.0f, false);
        shooter.ReceiveShot(GetBall(), false, true);
        shooter.OnCameraSwitchComplete();
        Step();
        fx.Clear();
    }
    // The level aim from the ball towards `target`, at the ball's height.
    Vec3 AimAt(Vec3 target) {
        // Height is dropped before normalising, which gives a level unit vector. The target must
        // not be directly above or below the ball, where no level direction exists.
        const Vec3 from = BallPosition();
        return eng::Normalized(Vec3{target.x - from.x, 0.0f, target.z - from.z});
    }
    // The probe records the calls it gets as a receiver. It becomes a target only once it is in
    // the list passed to a controller's Initialize.
    ProbeReceiver& ProbeAt(const char* name, Vec3 position) {
        eng::SceneObject& object = eng::CreateObject(name);
        object.GetTransform().SetPosition(position);
        return *object.AddComponent<ProbeReceiver>();
    }

    std::shared_ptr<ShotController> controller = std::make_shared<ShotController>();

  private:
    void Initialize(const std::vector<IShotReceiver*>& receivers) {
        Step();
        // Static markers outlive a court, so a shot from an earlier test would otherwise still be
        // recorded here.
        ShotController::ShooterThatMadeLastShot = nullptr;
        ShotController::TrampolineThatMadeLastShot = nullptr;
        // A range of 45 and a curve with the single value 1, so the full tolerance applies at any
        // distance.
        controller->Initialize(receivers, GetHoop(), 45.0f, eng::AnimationCurve({{0.0f, 1.0f}}));
    }
};

// A new court and controller are built for each test that uses this fixture.
class ShotControllerTest : public ::testing::Test, public ShotCourt {};

TEST_F(ShotControllerTest, AnAimAtAShooterPassesToItAndTheOneWhoHadTheBallIsNeverATargetAgain) {
    GiveFirstPossession(A());
    ASSERT_EQ(controller->ShooterWithPossesion(), &A());

    // The holder is cleared at the throw, not at the catch: between the two nobody has possession,
    // and B becomes the holder only on receiving the ball.
    controller->OnShootInputReceived(AimAt(B().Position()));
    EXPECT_EQ(ShotController::ShooterThatMadeLastShot.Get(), &A());
    EXPECT_EQ(controller->ShooterWithPossesion(), nullptr) << "the ball has left A's hand";
    ASSERT_TRUE(RunUntil([&] { return B().BallInPossession() != nullptr; }, 60 * 5));
    EXPECT_EQ(controller->ShooterWithPossesion(), &B());

    // A is still on the line back, but has left the list: the ball goes nowhere.
    controller->OnShootInputReceived(AimAt(A().Position()));
    EXPECT_EQ(ShotController::ShooterThatMadeLastShot.Get(), &B());
    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Free);
    Step(30);
    EXPECT_EQ(A().BallInPossession(), nullptr);
    EXPECT_EQ(Escaped(), "");
}

TEST_F(ShotControllerTest, AimingDoesNothingWithoutAHolderOrWhenADunkerHoldsTheBall) {
    // Being parented to A's hand is not possession: the controller has seen no catch yet, so the
    // aim is ignored.
    controller->OnShootInputReceived(AimAt(B().Position()));
    EXPECT_EQ(A().BallInPossession(), &GetBall()) << "held at set-up, not yet received";
    EXPECT_EQ(ShotController::ShooterThatMadeLastShot.Get(), nullptr);

    Shooter& dunker = ShooterNamed("Dunker");
    GetBall().GetTransform().SetParent(nullptr, true);
    dunker.ReceiveShot(GetBall(), false, true);
    ASSERT_EQ(controller->ShooterWithPossesion(), &dunker);
    // Here there is a holder, but a dunker does not throw on an aim, so the ball stays and no last
    // shooter is recorded.
    controller->OnShootInputReceived(AimAt(B().Position()));
    EXPECT_EQ(dunker.BallInPossession(), &GetBall());
    EXPECT_EQ(ShotController::ShooterThatMadeLastShot.Get(), nullptr);
}

// The aim passes about 1 off the hoop, which accepts only 0.2 but calls anything within 6 a near
// miss; a probe 4 off the aim is a near miss too.
TEST(ShotThrowAway, AHoopNearMissRimsOutOnlyWhenTheDrawFallsBelowItsChance) {
    struct Case {
        const char* name;
        float failChance;
        float draw;
        bool rimOut;
    };
    // The draw must be strictly below the chance. 0.39 against 0.4 rims out while 0.4 against 0.4
    // does not, and a chance of 0 can never succeed.
    const Case cases[] = {
        {"chance 0", 0.0f, 0.0f, false},
        {"a draw equal to the chance", 0.4f, 0.4f, false},
        {"chance 1 misses on an exact 1", 1.0f, 1.0f, false},
        {"below the chance", 0.4f, 0.39f, true},
        {"chance 1", 1.0f, 0.999f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with no receivers because the probe's place depends on this court's ball and
        // hoop; a second controller gets the real list below.
        ShotCourt court(std::vector<IShotReceiver*>{});
        Hoop& hoop = court.GetHoop();
        hoop.ballFailAnimChance = c.failChance;
        hoop.ChangeAimDifficultySettings({0.1f, 0.2f, 6.0f});
        const Vec3 ball = court.BallPosition();
        const Vec3 toHoop = court.AimAt(hoop.Position());
        const Vec3 side = eng::Normalized(eng::Cross(toHoop, eng::kUp));
        // `side` is a level unit vector at right angles to the hoop direction. Adding it once over
        // the whole distance makes the aim pass about 1 to the side of the hoop: above the
        // accepted 0.2, below the near-miss 6.
        const Vec3 aim = eng::Normalized(toHoop * eng::Distance(ball, hoop.Position()) + side);
        // Ten along the aim and four to the side, so the probe is too far off to be chosen but
        // still counts as a near miss.
        ProbeReceiver& probe = court.ProbeAt("Probe", ball + aim * 10.0f + side * 4.0f);
        court.controller = std::make_shared<ShotController>();
        court.controller->Initialize({&probe, &hoop}, hoop, 45.0f, eng::AnimationCurve({{0.0f, 1.0f}}));
        court.GiveFirstPossession(court.A());
        HoopEvents events(court.fx);
        // Fixes the chance draw while it is in scope, so it has to exist before the aim is given.
        const PinnedChanceDraw pinned(c.draw);

        court.controller->OnShootInputReceived(aim);
        ASSERT_TRUE(court.RunUntil([&] { return !events.Log().empty(); }, 60 * 5));

        EXPECT_THAT(events.Log(), ElementsAre("Hoop.OnShotFailed after OnShotFailed"));
        // When the ball rims out it goes to the hoop and the probe hears nothing. Otherwise the
        // probe gets its near-miss call, with the flight time from the ball's start to its receive
        // position. The argument of OnShotFailed tells the two outcomes apart, 1 against 0.
        if (c.rimOut) {
            EXPECT_THAT(probe.calls, IsEmpty());
            EXPECT_THAT(court.fx.Log(), Contains("OnShotFailed(1)"));
            EXPECT_THAT(court.fx.Names(), Contains("OnBallEnteredHoop"));
        } else {
            ASSERT_EQ(probe.calls.size(), 1u);
            EXPECT_EQ(
                probe.calls[0].what,
                "NearMiss(" + eng::Text::Shortest(Ball::GetShotDuration(ball, probe.ReceivePos())) + ")");
            EXPECT_THAT(court.fx.Log(), Contains("OnShotFailed(0)"));
            EXPECT_THAT(court.fx.Names(), ::testing::Not(Contains("OnBallEnteredHoop")));
            EXPECT_EQ(court.fx.Names()[0], "OnBallLeftHand");
            EXPECT_EQ(court.fx.Names()[1], "OnPersonShoot") << "the hoop's near miss, after the throw";
        }
        EXPECT_EQ(court.Escaped(), "");
    }
}

// The bounce event is raised by hand, so no flight to the trampoline is needed. The probe stands 8
// ahead along the outgoing direction.
TEST_F(ShotControllerTest, ABounceSendsTheBallOnWithNoHolderAndMarksTheTrampoline) {
    GetBall().GetTransform().SetParent(nullptr, true);
    ProbeReceiver& probe = ProbeAt("Probe", BallPosition() + Vec3{0, 0, 8});
    controller = std::make_shared<ShotController>();
    controller->Initialize({&A(), &probe, &GetHoop()}, GetHoop(), 45.0f, eng::AnimationCurve({{0.0f, 1.0f}}));
    Trampoline& trampoline = *eng::CreateObject("Trampoline").AddComponent<Trampoline>();
    // Set beforehand so that the null expected below shows the bounce clearing it, rather than it
    // having been empty all along.
    ShotController::ShooterThatMadeLastShot = &B();

    Trampoline::OnBallBouncedOffTrampoline.Raise(trampoline, GetBall(), Vec3{0, 0, 1});

    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0].what.substr(0, 8), "Started(");
    EXPECT_EQ(ShotController::TrampolineThatMadeLastShot.Get(), &trampoline);
    EXPECT_EQ(ShotController::ShooterThatMadeLastShot.Get(), nullptr);
    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Airborne);

    // No holder after a bounce: every shooter still listed is a target, wherever the last throw came from.
    const Vec3 from = probe.Position();
    const ShotReceiverAndNearMisses back =
        controller->GetReceiverAndNearMisses(from, eng::Normalized(A().Position() - from));
    EXPECT_EQ(back.Receiver(), &A());
}

TEST_F(ShotControllerTest, CleanUpStopsFollowingPossession) {
    // Cleaned up before the hand-over: the catch still happens, but the controller no longer
    // notices it.
    controller->CleanUp();
    GiveFirstPossession(A());
    EXPECT_EQ(controller->ShooterWithPossesion(), nullptr);
}

// The same event is raised before and after CleanUp. The second time B keeps the ball and A
// remains the last shooter, so that aim reached no throw.
TEST_F(ShotControllerTest, TheControlsShotInputThrowsUntilCleanUp) {
    GiveFirstPossession(A());
    PlayerControls::OnShootInputReceived.Raise(AimAt(B().Position()));
    EXPECT_EQ(ShotController::ShooterThatMadeLastShot.Get(), &A());
    ASSERT_TRUE(RunUntil([&] { return B().BallInPossession() != nullptr; }, 60 * 5));

    controller->CleanUp();
    PlayerControls::OnShootInputReceived.Raise(AimAt(ShooterNamed("Dunker").Position()));
    EXPECT_EQ(B().BallInPossession(), &GetBall());
    EXPECT_EQ(ShotController::ShooterThatMadeLastShot.Get(), &A());
}

}  // namespace
}  // namespace quellon::gameplay_testing
