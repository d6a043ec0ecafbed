/*
 * Checks which virtual camera the controller turns to, when it does so and how long the blend
 * takes. CameraCourt builds the court with a brain and the level's cameras, Start puts a
 * controller on Shooter_A, and Watch steps frames while Poll logs each change with its real time.
 * Tests then raise game events or drive shooters and compare the log. The controller's choice also
 * shows in two other places: the chosen camera has priority 2 and the one it left 0, and the
 * brain's default blend time is set for the turn. Several tests slow game time to show that camera
 * timing ignores it.
 */
#include "game/gameplay/camera_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/obstacle.h"
#include "shooter_events_recorder.h"

namespace quellon::gameplay_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Also the time expected from a turn to the shooter's arrival, as the camera counts as arrived
// when its blend is over.
constexpr float kSceneBlendTime = 0.5f;
constexpr double kFrame = testsupport::TestWorld::kFrame;
// Polling after each frame sees a timer or tween end up to a frame late, and a tween first moves the
// frame after it was made.
constexpr double kSlack = 2.0 * kFrame + 1e-6;

// The parent's name comes first because the shooters' camera objects share the name VCam:
// Shooter_A/VCam and Shooter_B/VCam would otherwise read alike. Cameras without a parent, such as
// DunkCam, show their own name only.
std::string Label(const eng::VirtualCamera* vCam) {
    if (vCam == nullptr) return "none";
    const eng::SceneObject& object = vCam->GetObject();
    return object.Parent() != nullptr ? object.Parent()->Name() + "/" + object.Name() : object.Name();
}

bool Logged(const std::vector<std::string>& log, const std::string& prefix) {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& line) { return line.starts_with(prefix); });
}

struct Entry {
    double time;  // real seconds since start-up
    std::string what;
};

// The court with what a level adds for its camera: the main camera's brain (the scene's blend time
// 0.5 s, on game time), the level's dunk camera with its noise, the store cameras and the success
// camera. The log writes down, as frames pass, each camera the controller turns to ("show
// Shooter_B/VCam") and each shooter the camera has arrived at ("arrived Shooter_B").
class CameraCourt : public Court {
  public:
    // Each flag set to false takes away one thing that Initialize demands. dunkNoise matters only
    // while dunkCamera is set.
    struct Options {
        bool brain = true;
        bool dunkCamera = true;
        bool dunkNoise = true;
    };

    CameraCourt() : CameraCourt(Options{}) {}
    explicit CameraCourt(Options options) {
        if (options.brain) {
            brain = eng::CreateObject("Main Camera").AddComponent<eng::CameraBrain>();
            // Set before Start: the controller remembers this value as the scene's and then puts
            // the brain to 0 for the opening cut.
            brain->SetDefaultBlendTime(kSceneBlendTime);
        }
        if (options.dunkCamera) {
            eng::VirtualCamera& dunk = Camera("DunkCam");
            if (options.dunkNoise) dunk.GetObject().AddComponent<eng::CameraNoise>();
            cameras.dunkVCam = &dunk;
        }
        cameras.levelSuccessVCam = &Camera("SuccessCam");
        cameras.storeBallVCam = &Camera("StoreBallCam");
        cameras.storeShooterVCam = &Camera("StoreShooterCam");
        cameras.storePoolVCam = &Camera("StorePoolCam");
        Step();
    }

    // As the level sets it up, on Shooter_A.
    void Start(const CameraController::Settings& settings = {}) {
        controller = std::make_shared<CameraController>();
        controller->Initialize(settings, GetBall().VCam(), cameras, A());
        // The opening camera counts as already seen, so the log starts with the first change after
        // it.
        shown = controller->ActiveVCam();
    }

    Shooter& Dunker() { return ShooterNamed("Dunker"); }
    eng::VirtualCamera& DunkCam() { return *cameras.dunkVCam; }
    eng::CameraNoise& DunkShake() { return *DunkCam().Noise(); }
    static double Now() { return eng::Time::RealTimeSinceStartup(); }

    // A pass is on its way to the shooter, as the ball announces it.
    void PassStartsTowards(Shooter& shooter) {
        // Only the announcement is made. No throw follows, so the shooter gets the ball only if
        // the test calls ReceiveShot.
        shooter.OnShotStartedTowardsThisReceiver(GetBall(), 1.0f, false);
    }

    // Writes down what changed since the last poll.
    void Poll() {
        eng::VirtualCamera* active = controller ? controller->ActiveVCam() : nullptr;
        // Compares with the last camera polled, so two turns between polls leave one entry. Tests
        // therefore poll right after an action whose immediate turn they want to see.
        if (active != shown) {
            shown = active;
            log.push_back({Now(), "show " + Label(active)});
        }
        for (Shooter* shooter : eng::FindAll<Shooter>()) {
            const std::string name = shooter->GetObject().Name();
            // Arrival is read from the shooter, not the controller, and noted once per shooter for
            // the life of the court, because clearing the log does not empty `arrived`. An arrival
            // logged before the log is cleared thus does not come back into it.
            if (!shooter->CameraSwitchHasCompleted() ||
                std::find(arrived.begin(), arrived.end(), name) != arrived.end())
                continue;
            arrived.push_back(name);
            log.push_back({Now(), "arrived " + name});
        }
    }
    // Frames for that many real seconds, polling after each.
    void Watch(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            Step();
            Poll();
        }
    }
    std::vector<std::string> What() const {
        std::vector<std::string> what;
        for (const Entry& entry : log)
            what.push_back(entry.what);
        return what;
    }
    // When the entry was logged, measured from `since`.
    double After(const std::string& what, double since) const {
        // The first entry with that text counts. When there is none the test is marked failed but
        // goes on, with -1 as the time.
        for (const Entry& entry : log) {
            if (entry.what == what) return entry.time - since;
        }
        ADD_FAILURE() << "never logged: " << what;
        return -1.0;
    }

    eng::CameraBrain* brain = nullptr;
    CameraController::LevelVirtualCameras cameras;
    std::shared_ptr<CameraController> controller;
    std::vector<Entry> log;

  private:
    eng::VirtualCamera& Camera(const std::string& name) {
        return *eng::CreateObject(name).AddComponent<eng::VirtualCamera>();
    }

    eng::VirtualCamera* shown = nullptr;
    std::vector<std::string> arrived;
};

// For tests that need a single court. Those that loop over cases use a plain TEST and build a
// fresh CameraCourt for each, so no log, timer or blend time carries over.
class CameraControllerTest : public ::testing::Test, public CameraCourt {};

TEST_F(CameraControllerTest, TheLevelOpensWithACutToTheFirstShooterWhoIsReleasedOnHisFirstCatch) {
    Start();
    EXPECT_EQ(controller->ActiveVCam(), A().VCam());
    EXPECT_EQ(A().VCam()->Priority(), 2);
    EXPECT_FLOAT_EQ(controller->BlendTime(), kSceneBlendTime);
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 0.0f) << "a cut";
    // The scene left the brain on game time; the controller changes that, so blends keep their
    // length in slow motion.
    EXPECT_TRUE(brain->IgnoreTimeScale());
    Step();
    EXPECT_EQ(brain->Live(), A().VCam());
    EXPECT_FALSE(brain->IsBlending());

    // The level's start: A reacts as to a pass, and takes the ball a quarter second later.
    ShooterEventsRecorder events;
    A().OnShotStartedTowardsThisReceiver(GetBall(), 0.0f, false);
    Watch(0.25);
    A().ReceiveShot(GetBall(), false, true);
    EXPECT_TRUE(A().CameraSwitchHasCompleted()) << "at once, not after a timer";
    const double caught = Now();

    // The switch timer the pass started is pending; it must not restart A's shot clock.
    ASSERT_TRUE(RunUntil([&] { return Logged(events.Log(), "OnShotTimerExceeded(Shooter_A)"); }, 60 * 5));
    // The 0.5 s switch timer has 0.25 s left at the catch. Had it restarted the shot clock, the
    // clock would run out 0.25 s late, well outside kSlack of about 0.033 s.
    EXPECT_NEAR(Now() - caught, A().shotClockDuration, kSlack);
    EXPECT_EQ(world.World().EscapedCount(), 0) << Escaped();
}

// A real throw: the receiver announces the pass before the ball leaves A's hand, which must not turn
// the camera to the ball.
TEST(CameraSwitching, AThrowTurnsToTheReceiverAndADunkerIsShownByTheDunkCamera) {
    struct Case {
        const char* receiver;
        const char* shown;
    };
    for (const Case c : {Case{"Shooter_B", "show Shooter_B/VCam"}, Case{"Dunker", "show DunkCam"}}) {
        SCOPED_TRACE(c.receiver);
        CameraCourt court;
        court.Start();
        court.A().ReceiveShot(court.GetBall(), false, false);
        court.Poll();
        court.log.clear();
        Shooter& receiver = court.ShooterNamed(c.receiver);
        const double start = CameraCourt::Now();
        court.A().ShootBall(receiver, false, true);
        court.Poll();

        // Read before any frame runs: the turn to the receiver, the old camera's drop to priority
        // 0 and the new blend time are all done within ShootBall.
        eng::VirtualCamera* active = court.controller->ActiveVCam();
        EXPECT_EQ(active->Priority(), 2);
        EXPECT_EQ(court.A().VCam()->Priority(), 0);
        EXPECT_FLOAT_EQ(court.brain->DefaultBlendTime(), kSceneBlendTime);
        EXPECT_TRUE(court.controller->ShotStartedTowardsShooter());
        if (receiver._ShooterType() == Shooter::ShooterType::Dunker) {
            EXPECT_EQ(court.DunkCam().Follow(), receiver.CharacterRoot());
            EXPECT_EQ(court.DunkCam().LookAt(), receiver.CharacterRoot());
            EXPECT_EQ(receiver.VCam()->Priority(), 0) << "not the dunker's own camera";
        }

        court.Watch(1.0);
        ASSERT_EQ(receiver.BallInPossession(), &court.GetBall());
        EXPECT_FALSE(court.controller->ShotStartedTowardsShooter()) << "the pass has arrived";
        EXPECT_THAT(court.What(), ElementsAre(c.shown, std::string("arrived ") + c.receiver));
        EXPECT_NEAR(court.After(std::string("arrived ") + c.receiver, start), kSceneBlendTime, kSlack);
        EXPECT_EQ(court.brain->Live(), active);
        EXPECT_EQ(court.world.World().EscapedCount(), 0) << court.Escaped();
    }
}

TEST_F(CameraControllerTest, ANewPassSilencesTheSwitchTimerOfTheOneBefore) {
    Start();
    PassStartsTowards(B());
    Watch(0.2);
    const double second = Now();
    PassStartsTowards(Dunker());
    Poll();
    // B's timer had 0.3 s left at the second pass; two seconds would bring its arrival into the
    // log if it were still running.
    Watch(2.0);

    EXPECT_THAT(What(), ElementsAre("show Shooter_B/VCam", "show DunkCam", "arrived Dunker"));
    EXPECT_NEAR(After("arrived Dunker", second), kSceneBlendTime, kSlack);
    EXPECT_FALSE(B().CameraSwitchHasCompleted());
}

// Camera moves, blends and the controller's timers run on real time: the slow motion of play does not
// stretch them.
TEST(CameraSwitching, AStepBackMovesTheCameraBackFirstThenSwitchesAndArrivesABlendLater) {
    // The expected times are the same at both scales. A timer on game time would take ten times as
    // long at 0.1: the 0.5 s blend alone would need 5 s, beyond the 1.5 s watched.
    for (const float timeScale : {1.0f, 0.1f}) {
        SCOPED_TRACE(timeScale);
        CameraCourt court;
        CameraController::Settings settings;
        settings.hasCameraStepback = true;
        court.Start(settings);
        eng::VirtualCamera& from = *court.A().VCam();
        // Targets are set so that the step-back has something to clear; the checks after the pass
        // expect both to be gone while A's camera is still the active one.
        from.SetFollow(court.A().CharacterRoot());
        from.SetLookAt(court.A().CharacterRoot());
        const eng::Vec3 before = from.GetTransform().LocalPosition();
        eng::Time::SetScale(timeScale);

        const double start = CameraCourt::Now();
        court.PassStartsTowards(court.B());
        court.Poll();
        EXPECT_EQ(court.controller->ActiveVCam(), &from) << "still moving back";
        EXPECT_EQ(from.Follow(), nullptr);
        EXPECT_EQ(from.LookAt(), nullptr);
        court.Watch(1.5);

        EXPECT_THAT(court.What(), ElementsAre("show Shooter_B/VCam", "arrived Shooter_B"));
        // The two timers run in turn: the step-back first, then a blend counted from the switch,
        // not from the pass. Both must fit into the 1.5 s watched, so the step-back has to stay
        // under about a second.
        const double switched = court.After("show Shooter_B/VCam", start);
        EXPECT_NEAR(switched, settings.cameraStepbackDuration, kSlack);
        EXPECT_NEAR(court.After("arrived Shooter_B", start) - switched, kSceneBlendTime, kSlack);
        const eng::Vec3 after = from.GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(after.x, before.x);
        EXPECT_FLOAT_EQ(after.y, before.y);
        EXPECT_FLOAT_EQ(after.z, before.z - settings.cameraStepbackDistance);
        EXPECT_EQ(court.world.World().EscapedCount(), 0) << court.Escaped();
    }
}

TEST(CameraSwitching, AfterAScoreBlocksHandOffsAndPassesLeaveTheCameraWhereItIs) {
    struct Case {
        const char* name;
        std::function<void(CameraCourt&)> act;
        // What the log holds when no score came first; after a score it must be empty for each of
        // these actions.
        std::vector<std::string> beforeAScore;
    };
    const Case cases[] = {
        {"a block", [](CameraCourt&) { Obstacle::OnShotBlocked.Raise(); }, {"show Ball/BallCam"}},
        {"the ball leaves a hand",
         [](CameraCourt& court) { Shooter::OnBallLeftHand.Raise(court.A()); },
         {"show Ball/BallCam"}},
        {"a pass starts",
         [](CameraCourt& court) { court.PassStartsTowards(court.B()); },
         {"show Shooter_B/VCam", "arrived Shooter_B"}},
        {"the first possession",
         [](CameraCourt& court) { court.A().ReceiveShot(court.GetBall(), false, true); },
         {"arrived Shooter_A"}},
    };
    for (const Case& c : cases) {
        for (const bool scored : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (scored ? " after a score" : " before a score"));
            CameraCourt court;
            court.Start();
            if (scored) Hoop::OnShotScored.Raise(false);
            c.act(court);
            court.Poll();
            court.Watch(1.0);

            EXPECT_EQ(court.What(), scored ? std::vector<std::string>{} : c.beforeAScore);
            if (scored) {
                EXPECT_EQ(court.A().VCam()->Priority(), 2);
                EXPECT_EQ(court.brain->Live(), court.A().VCam());
            }
        }
    }
}

TEST_F(CameraControllerTest, ASuccessfulDunkShakesTheDunkCameraThenBlendsSlowlyToTheBall) {
    Start();
    A().ReceiveShot(GetBall(), false, false);
    PassStartsTowards(Dunker());
    // No throw is made here, so the ball that A was given is detached by hand before the dunker
    // receives it.
    GetBall().GetTransform().SetParent(nullptr, true);
    Dunker().ReceiveShot(GetBall(), false, false);
    Watch(1.0);
    ShooterEventsRecorder events;
    Dunker().timeScaleWhileDunking = 1.0f;  // only to keep the clip short
    Dunker().StartDunk(GetHoop(), false, false);
    ASSERT_TRUE(RunUntil([&] { return Logged(events.Log(), "OnDunkSucceeded"); }, 60 * 10));
    const double dunked = Now();
    log.clear();

    // The shake starts with the event itself. It lasts 0.25 s; only then does the camera turn to
    // the ball, over 2.5 s in place of the scene's 0.5 s.
    EXPECT_FLOAT_EQ(DunkShake().AmplitudeGain(), 2.5f);
    EXPECT_FLOAT_EQ(DunkShake().FrequencyGain(), 6.0f);
    EXPECT_TRUE(controller->ShotScored()) << "the dunk scores right after it succeeds";
    eng::Time::SetScale(0.1f);  // real time: slow motion does not hold the shake longer
    Watch(1.0);

    // The dunk has scored by now, which holds off turns for passes and blocks, yet the turn
    // planned by the dunk still goes through.
    EXPECT_THAT(What(), ElementsAre("show Ball/BallCam"));
    EXPECT_NEAR(After("show Ball/BallCam", dunked), 0.25, kSlack);
    EXPECT_FLOAT_EQ(DunkShake().AmplitudeGain(), 0.0f);
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 2.5f);
    EXPECT_EQ(DunkCam().Priority(), 0);
    EXPECT_EQ(GetBall().VCam()->Priority(), 2);
    EXPECT_EQ(world.World().EscapedCount(), 0) << Escaped();
}

TEST(CameraSwitching, TheStorePreviewsTheFirstShooterInAnyStateAndClosingReturnsToHim) {
    struct Case {
        std::optional<SkinTypes> skin;
        const char* shown;
    };
    const Case cases[] = {
        {SkinTypes::BallSkin, "show StoreBallCam"},
        {SkinTypes::ShooterSkin, "show StoreShooterCam"},
        {SkinTypes::PoolSkin, "show StorePoolCam"},
        {static_cast<SkinTypes>(7), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "no such skin type");
        CameraCourt court;
        court.Start();
        // After a score passes no longer move the camera, but the store previews still do.
        Hoop::OnShotScored.Raise(false);
        court.controller->StoreSkinCameraChanged(c.skin);
        court.Poll();
        if (c.shown == nullptr) {
            EXPECT_THAT(court.What(), IsEmpty());
            continue;
        }
        // Taken before the store closes, since ActiveVCam then returns A's camera. The preview
        // aims at the parent of the character root, whereas the dunk camera aims at the root
        // itself.
        const eng::VirtualCamera& preview = *court.controller->ActiveVCam();
        EXPECT_EQ(preview.Follow(), court.A().CharacterRootParent());
        EXPECT_EQ(preview.LookAt(), court.A().CharacterRootParent());
        EXPECT_FLOAT_EQ(court.brain->DefaultBlendTime(), kSceneBlendTime);

        // No skin type means the store is closed: the camera goes back to the first shooter and
        // the preview drops to priority 0.
        court.controller->StoreSkinCameraChanged(std::nullopt);
        court.Poll();
        EXPECT_THAT(court.What(), ElementsAre(c.shown, "show Shooter_A/VCam"));
        EXPECT_EQ(preview.Priority(), 0);
    }
}

TEST_F(CameraControllerTest, ALevelWithoutAStoreCameraIgnoresThatPreview) {
    cameras.storePoolVCam = nullptr;
    Start();
    controller->StoreSkinCameraChanged(SkinTypes::PoolSkin);
    Poll();
    EXPECT_THAT(What(), IsEmpty());
    EXPECT_EQ(A().VCam()->Priority(), 2);
}

TEST_F(CameraControllerTest, ADelayedSwitchWaitsRealSecondsAndOnlyTheLatestCounts) {
    Start();
    eng::Time::SetScale(0.1f);
    const double start = Now();
    // The second call replaces the first, whose 0.2 s would otherwise put StoreBallCam in the log.
    // On game time at scale 0.1 the 0.4 s would last 4 s, past the 1 s watched.
    controller->SwitchToVCamWithDelay(cameras.storeBallVCam.Get(), 0.2f, 1.0f);
    controller->SwitchToVCamWithDelay(cameras.storePoolVCam.Get(), 0.4f, 1.0f);
    Watch(1.0);

    EXPECT_THAT(What(), ElementsAre("show StorePoolCam"));
    EXPECT_NEAR(After("show StorePoolCam", start), 0.4, kSlack);
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 1.0f);
}

TEST(CameraSwitching, CleanUpGivesTheNextLevelTheScenesBlendTimeAndNothingRunsAfterIt) {
    struct Case {
        const char* name;
        std::function<void(CameraCourt&)> end;
        bool restored;
    };
    const Case cases[] = {
        {"cleaned up", [](CameraCourt& court) { court.controller->CleanUp(); }, true},
        {"released without clean-up", [](CameraCourt& court) { court.controller.reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraCourt court;
        CameraController::Settings settings;
        settings.hasCameraStepback = true;
        court.Start(settings);
        court.PassStartsTowards(court.B());  // a step-back under way
        court.Watch(0.1);
        Shooter::OnDunkSucceeded.Raise(court.Dunker(), false, false);  // a shake under way
        c.end(court);
        // Without CleanUp the brain keeps the 0 of the opening cut, because the switch waiting
        // behind the step-back has not yet set a blend time.
        EXPECT_FLOAT_EQ(court.brain->DefaultBlendTime(), c.restored ? kSceneBlendTime : 0.0f);

        Obstacle::OnShotBlocked.Raise();
        Shooter::OnBallLeftHand.Raise(court.A());
        court.Watch(2.0);
        // Priorities are checked and not the log, because a released controller would itself be
        // logged as a turn to "none".
        EXPECT_EQ(court.A().VCam()->Priority(), 2);
        EXPECT_EQ(court.B().VCam()->Priority(), 0);
        EXPECT_EQ(court.GetBall().VCam()->Priority(), 0);
        EXPECT_FALSE(court.B().CameraSwitchHasCompleted());
        EXPECT_EQ(court.world.World().EscapedCount(), 0) << court.Escaped();
    }

    CameraCourt court;
    court.Start();
    // The second controller reads the brain's blend time anew. Had CleanUp not put 0.5 back, it
    // would take the 0 of the first opening cut for the scene's value.
    court.controller->CleanUp();
    court.Start();
    EXPECT_FLOAT_EQ(court.controller->BlendTime(), kSceneBlendTime) << "the next level's";
}

TEST(CameraSwitching, InitializeNamesWhatTheLevelLacks) {
    struct Case {
        const char* name;
        CameraCourt::Options options;
        const char* message;
    };
    const Case cases[] = {
        {"no brain", {false, true, true}, "found no camera brain in the loaded scenes"},
        {"no dunk camera", {true, false, true}, "sets no levelVirtualCameras.dunkVCam"},
        {"a dunk camera without noise",
         {true, true, false},
         "The dunk camera 'DunkCam' of the level 'Fixtures/PoolCourt' has no eng.CameraNoise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraCourt court(c.options);
        try {
            court.Start();
            // Reached only when Start returns normally. An exception of another type is not caught
            // here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "no fault";
        } catch (const eng::InvalidOperationError& fault) {
            EXPECT_THAT(fault.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace quellon::gameplay_testing
