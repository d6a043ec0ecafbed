/*
 * Feeds scripted finger events to the touch controls and checks the taps, throws, aim angle and
 * indicator that result. An event is queued for the coming frame, the frame steps the engine
 * before updating the controls, and two subscriptions append what is raised to lists the tests
 * compare. Possession comes from calling the shooter's receive methods directly; until then a
 * release throws nothing. The flick tests reuse the same court with another scheme, and the
 * smoothing step is tested alone with plain numbers.
 */
#include "game/gameplay/player_controls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/camera/camera.h"
#include "engine/data/layers.h"
#include "engine/input/scripted_input.h"
#include "engine/math/quaternion.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"

namespace quellon::gameplay_testing {
namespace {

using eng::TouchEventKind;
using eng::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ControlScheme = PlayerControls::ControlScheme;

// The court with the level's controls (default tuning) on a scripted finger: controls made at set-up,
// then Shooter_A handed the ball as the level does. A main camera looks straight down from 10 above the
// pool. Every frame runs the engine, then the controls with its scaled delta; the taps and throws
// raised are recorded in order.
class ControlsCourt : public Court {
  public:
    // Step is used rather than Frame because the controls have no settings until Initialize has
    // run. The ball is handed over last, when the controls are already there to follow its holder.
    explicit ControlsCourt(ControlScheme scheme = ControlScheme::Aim) {
        world.Engine().GetInput().SetSource(&input);
        eng::SceneObject& eye = eng::CreateObject("MainCamera");
        eye.AddComponent<eng::Camera>();
        eye.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        eye.GetTransform().SetRotation(eng::Euler(90.0f, 0.0f, 0.0f));
        Step();
        controls->Initialize(PlayerControls::Settings{}, scheme);
        A().HoldBall(GetBall());
    }
    // `input` dies with this class, before the base court and its engine, so the source pointer
    // has to be taken out here while both are still alive.
    ~ControlsCourt() {
        controls->CleanUp();
        world.Engine().GetInput().SetSource(nullptr);
    }

    // A finger event read by the next frame.
    void Finger(TouchEventKind kind, float x, float y = 960.0f, int finger = 0) {
        // The event is stamped with the coming frame's number, so Finger must be called before the
        // Frame that should see it.
        input.AddTouch(eng::Time::FrameCount() + 1, {finger, kind, {x, y}});
    }
    // Stepping first gives the controls this frame's touches and delta. At a time scale of 0.1, a
    // frame of 1/60 s passes 1/600 s to Update.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step();
            controls->Update(eng::Time::Delta());
        }
    }
    // A finger down at `fromX`, moved to `toX`, held there for a while and lifted.
    void Drag(float fromX, float toX) {
        // Down and move need separate frames, since one point gives no drag. Even in slow motion
        // the 30 frames last 0.05 s, ten times the 0.005 s smooth time, so the angle settles.
        Finger(TouchEventKind::Began, fromX);
        Frame();
        Finger(TouchEventKind::Moved, toX);
        Frame(30);
        Finger(TouchEventKind::Ended, toX);
        Frame();
    }
    // The pass the level's first possession counts as, the camera already there.
    void GiveFirstPossession(Shooter& shooter) {
        // The receive call asks for a shot clock and the camera call starts it, so a test that
        // runs 2 real seconds, 120 frames, without a throw would see the holder's time run out.
        shooter.OnShotStartedTowardsThisReceiver(GetBall(), 0.0f, false);
        shooter.ReceiveShot(GetBall(), false, true);
        shooter.OnCameraSwitchComplete();
        Frame();
    }
    void PassTo(Shooter& from, Shooter& to) {
        from.ShootBall(to, false, true);
        ASSERT_TRUE(RunUntil([&] { return to.BallInPossession() != nullptr; }, 60 * 5));
        Frame();
    }
    bool IndicatorShown() { return controls->ShotIndicator()->GetObject().ActiveSelf(); }
    // Where the indicator should stand under a holder that is not a slide rider.
    static Vec3 IndicatorSpotOf(const Shooter& shooter) {
        const Vec3 model = shooter.CharacterRoot()->Position();
        return {model.x, shooter.GetTransform().Position().y + 0.5f, model.z};
    }

    eng::ScriptedInput input;
    std::shared_ptr<PlayerControls> controls = std::make_shared<PlayerControls>();
    std::vector<std::string> raised;
    std::vector<Vec3> directions;

  private:
    // The handlers write to the two lists, which are declared above the subscriptions so that they
    // are built before them and destroyed after them.
    eng::Subscription tapRecord =
        PlayerControls::OnTapInputReceived.Subscribe([this] { raised.push_back("tap"); });
    eng::Subscription shotRecord = PlayerControls::OnShootInputReceived.Subscribe([this](Vec3 direction) {
        raised.push_back("shoot");
        directions.push_back(direction);
    });
};

class PlayerControlsTest : public ::testing::Test, public ControlsCourt {};

MATCHER_P(NearVec, expected, "") {
    return eng::Distance(arg, expected) < 1e-4f;
}

// The first row by hand: the rate is 2 / 0.1 = 20 and x = 20 / 60, so the decay 1 / (1 + x +
// 0.48x^2 + 0.235x^3) is 0.716656 and the result 10 - 13.3333 * 0.716656 = 0.444592. Crossing 180
// leaves a gap of 20, which doubles the change and the velocity. At velocity 1000 the same sum
// gives 12.39, past the target, so 10 and a zero velocity are expected.
TEST(PlayerControlsSmoothing, FollowsTheCriticallyDampedStepAndStopsOnTheTarget) {
    struct Case {
        const char* what;
        float current, target, velocity, smoothTime, deltaTime;
        float result, velocityAfter;
    };
    const Case cases[] = {
        {"towards a higher target", 0, 10, 0, 0.1f, 1 / 60.0f, 0.444592f, 47.777040f},
        {"towards a lower target", 10, 0, 0, 0.1f, 1 / 60.0f, 9.555408f, -47.777040f},
        {"the short way across 180", 170, -170, 0, 0.1f, 1 / 60.0f, 170.889184f, 95.554081f},
        {"a ten times shorter step", 0, 10, 0, 0.1f, 1 / 600.0f, 0.005243f, 6.448230f},
        {"a zero smooth time taken as 0.0001", 0, 10, 0, 0, 1 / 60.0f, 9.999618f, 7.612634f},
        {"the shipped smooth time in slow motion", 0, 40, 0, 0.005f, 1 / 600.0f, 5.805471f, 5471.124620f},
        {"passing the target stops on it", 0, 10, 1000, 0.1f, 1 / 60.0f, 10, 0},
        {"on the target moving up leaves it", 5, 5, 30, 0.1f, 1 / 60.0f, 5.358328f, 14.333112f},
        {"on the target moving down stays", 5, 5, -30, 0.1f, 1 / 60.0f, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float velocity = c.velocity;
        EXPECT_NEAR(PlayerControls::SmoothShotAngle(c.current, c.target, velocity, c.smoothTime, c.deltaTime),
                    c.result, 1e-3f);
        EXPECT_NEAR(velocity, c.velocityAfter, 2e-3f * std::max(1.0f, std::abs(c.velocityAfter)));
    }
}

// From 540 to 432 is -108 pixels, a tenth of the width, and 10 / 0.4 gives -25 degrees. From 540
// to 940 is about 92.6 degrees, cut to 60. Without a first possession no release throws, so one
// court serves all rows.
TEST_F(PlayerControlsTest, TheDragFractionOfTheScreenWidthSetsTheAngleUpToTheClamp) {
    struct Case {
        float fromX, toX, angle;
    };
    // 1080 pixels wide: 0.4 % of it is a degree.
    const Case cases[] = {
        {540, 432, -25}, {540, 648, 25}, {540, 940, 60}, {1080, 0, -60}, {0, 1080, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromX << " -> " << c.toX);
        Finger(TouchEventKind::Began, c.fromX);
        Frame();
        Finger(TouchEventKind::Moved, c.toX);
        Frame(30);
        EXPECT_NEAR(controls->CurrentShotAngle(), c.angle, 1e-3f);
        const Vec3 facing = eng::Forward(controls->ShotIndicator()->LocalRotation());
        EXPECT_EQ(facing.x < 0.0f, c.angle < 0.0f) << "the indicator turns to the side of the drag";
        Finger(TouchEventKind::Ended, c.toX);
        Frame();
    }
}

// One frame eases by just 1/600 s here, so the expected -5.805471 is the smoothing table's
// slow-motion row mirrored to the left: the same 40 degree gap and 0.005 s smooth time.
TEST_F(PlayerControlsTest, TheAimEasesInOnTheScaledClockOfTheSlowMotion) {
    GiveFirstPossession(A());
    ASSERT_FLOAT_EQ(eng::Time::Scale(), 0.1f);
    Finger(TouchEventKind::Began, 540);
    Frame();
    EXPECT_EQ(controls->CurrentShotAngle(), 0.0f) << "one point is no drag yet";
    Finger(TouchEventKind::Moved, 540 - 172.8f);  // 16 % of the width: -40 degrees
    Frame();
    EXPECT_NEAR(controls->CurrentShotAngle(), -5.805471f, 1e-3f);
}

TEST_F(PlayerControlsTest, ATouchThatNeverMovesTapsThenThrowsAlongTheHoldersFacing) {
    GiveFirstPossession(A());
    Finger(TouchEventKind::Began, 700);
    Frame(5);
    EXPECT_THAT(raised, ElementsAre("tap")) << "one tap per touch, on its first frame";
    EXPECT_TRUE(controls->IsDragging());
    Finger(TouchEventKind::Ended, 700);
    Frame();
    EXPECT_THAT(raised, ElementsAre("tap", "shoot"));
    EXPECT_THAT(directions, ElementsAre(NearVec(A().GetTransform().Forward())));
    EXPECT_FALSE(controls->IsDragging());
}

TEST_F(PlayerControlsTest, TheSetUpHolderShowsTheIndicatorButNothingIsThrownBeforeTheFirstPossession) {
    EXPECT_TRUE(IndicatorShown());
    EXPECT_EQ(controls->ShotIndicator()->Parent(), &A().GetTransform());
    EXPECT_THAT(controls->ShotIndicator()->Position(), NearVec(IndicatorSpotOf(A())));
    EXPECT_FALSE(controls->CanShoot());

    Drag(540, 640);
    EXPECT_THAT(raised, ElementsAre("tap"));
    EXPECT_GT(controls->CurrentShotAngle(), 0.0f) << "the angle is kept after the release";

    // A touch already down when the pass arrives throws on release; the set-up indicator stays.
    Finger(TouchEventKind::Began, 540);
    Frame();
    Finger(TouchEventKind::Moved, 432);
    Frame(10);
    // The angle has settled before the ball arrives. A pass to a new holder puts it back to 0, so
    // finding -25 afterwards shows that the old indicator was kept.
    GiveFirstPossession(A());
    EXPECT_TRUE(controls->CanShoot());
    EXPECT_NEAR(controls->CurrentShotAngle(), -25.0f, 1e-3f)
        << "the first possession spawns no new indicator";
    Finger(TouchEventKind::Ended, 432);
    Frame();
    EXPECT_THAT(raised, ElementsAre("tap", "tap", "shoot"));
}

TEST_F(PlayerControlsTest, ADragLeftThrowsToTheHoldersLeftAndThePassMovesTheIndicatorToTheCatcher) {
    GiveFirstPossession(A());
    PassTo(A(), B());
    ASSERT_EQ(controls->ShooterWithPossesion(), &B());
    EXPECT_TRUE(IndicatorShown());
    EXPECT_EQ(controls->ShotIndicator()->Parent(), &B().GetTransform());
    EXPECT_THAT(controls->ShotIndicator()->Position(), NearVec(IndicatorSpotOf(B())));
    EXPECT_EQ(controls->CurrentShotAngle(), 0.0f);

    raised.clear();
    Drag(540, 400);
    ASSERT_THAT(raised, ElementsAre("tap", "shoot"));
    // B faces the other way from the world's forward: the throw is judged in his own frame.
    const Vec3 local = B().GetTransform().InverseTransformDirection(directions[0]);
    // The drag of 140 pixels is about 32 degrees to the left, roughly -0.54 in x and 0.84 in z.
    EXPECT_LT(local.x, 0.0f);
    EXPECT_GT(local.z, 0.0f);
    EXPECT_NEAR(eng::Length(directions[0]), 1.0f, 1e-5f);
}

TEST_F(PlayerControlsTest, ADunkerTapsButShowsNoIndicatorAndNeverThrows) {
    Shooter& dunker = ShooterNamed("Dunker");
    GiveFirstPossession(A());
    PassTo(A(), dunker);
    EXPECT_FALSE(IndicatorShown());
    EXPECT_FALSE(controls->CanShoot());
    EXPECT_EQ(controls->ShooterWithPossesion(), nullptr);

    raised.clear();
    Drag(540, 400);
    Finger(TouchEventKind::Began, 540);
    Frame();
    Finger(TouchEventKind::Ended, 540);
    Frame();
    EXPECT_THAT(raised, ElementsAre("tap", "tap"));
    EXPECT_FALSE(IndicatorShown());
}

TEST_F(PlayerControlsTest, AReleaseWhileDisabledIsOnlySeenOnTheFirstEnabledFrameWithoutATouch) {
    GiveFirstPossession(A());
    Finger(TouchEventKind::Began, 540);
    Frame();
    controls->ToggleControls(false);
    EXPECT_FALSE(IndicatorShown());
    // The finger lifts during the disabled frames, so its Ended event is gone when the controls
    // run again. The drag flag is still set, and the first enabled update, finding no touch, ends
    // the drag with a throw.
    Finger(TouchEventKind::Ended, 540);
    Frame(5);
    EXPECT_THAT(raised, ElementsAre("tap"));
    EXPECT_TRUE(controls->IsDragging());

    controls->ToggleControls(true);
    EXPECT_FALSE(IndicatorShown()) << "turning the controls on does not show the indicator";
    Frame();
    EXPECT_FALSE(controls->IsDragging());
    EXPECT_THAT(raised, ElementsAre("tap", "shoot"));
}

TEST_F(PlayerControlsTest, OnlyTheFirstFingerTapsAimsAndThrows) {
    GiveFirstPossession(A());
    Finger(TouchEventKind::Began, 540);
    Frame();
    Finger(TouchEventKind::Began, 900, 960, 1);
    Frame();
    Finger(TouchEventKind::Moved, 100, 960, 1);
    Frame(10);
    EXPECT_EQ(controls->CurrentShotAngle(), 0.0f) << "the second finger does not aim";
    Finger(TouchEventKind::Ended, 540);
    Frame();
    // The second finger outlasts the first. Taking it over as a new touch would add another tap
    // and, on its release, another throw.
    Finger(TouchEventKind::Moved, 200, 960, 1);
    Frame(3);
    Finger(TouchEventKind::Ended, 200, 960, 1);
    Frame(3);
    EXPECT_THAT(raised, ElementsAre("tap", "shoot"));
    EXPECT_THAT(directions, ElementsAre(NearVec(A().GetTransform().Forward())));
}

// After CleanUp the controls no longer learn who holds the ball, while Update still turns touches
// into taps. The fixture's destructor calls CleanUp again, so it has to bear a second call.
TEST_F(PlayerControlsTest, CleanUpStopsFollowingTheShooters) {
    controls->CleanUp();
    GiveFirstPossession(A());
    EXPECT_FALSE(controls->CanShoot());
    Drag(540, 400);
    EXPECT_THAT(raised, ElementsAre("tap"));
    EXPECT_THAT(directions, IsEmpty());
}

class FlickControlsTest : public ::testing::Test, public ControlsCourt {
  protected:
    FlickControlsTest() : ControlsCourt(ControlScheme::Flick) {}
};

TEST_F(FlickControlsTest, ASwipeOverTheInputSurfaceThrowsAtOnceOnceItIsLongEnough) {
    eng::SceneObject& surface = eng::CreateObject("InputSurface");
    // The surface lies 8 units below the camera, where a pixel covers about 0.0048 units: 60
    // pixels make 0.29 and 520 make 2.5. Its size keeps the whole swipe over it.
    surface.SetLayer(eng::Layers::IndexOf("InputReader"));
    surface.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    surface.AddComponent<eng::BoxCollider>()->SetSize({40.0f, 0.1f, 40.0f});
    GiveFirstPossession(A());
    EXPECT_FALSE(IndicatorShown()) << "this scheme shows no indicator";

    // About 0.3 units on the surface, under the 2 a flick needs.
    Finger(TouchEventKind::Began, 540);
    Frame();
    Finger(TouchEventKind::Moved, 600);
    Frame(3);
    Finger(TouchEventKind::Ended, 600);
    Frame();
    EXPECT_THAT(raised, ElementsAre("tap")) << "a flick never throws on release";

    // About 2.5 units to the right: the throw comes while the finger is still down.
    Finger(TouchEventKind::Began, 540);
    Frame();
    Finger(TouchEventKind::Moved, 1060);
    Frame();
    EXPECT_THAT(raised, ElementsAre("tap", "tap", "shoot"));
    EXPECT_THAT(directions, ElementsAre(NearVec(eng::kRight)));
    EXPECT_FALSE(controls->CanShoot());
    Finger(TouchEventKind::Ended, 1060);
    Frame();
    EXPECT_EQ(raised.size(), 3u);
}

}  // namespace
}  // namespace quellon::gameplay_testing
