/*
 * Assembles a level from what stands in its scene, starts play and turns scores and losses into a
 * single ending. Initialize subscribes first, then prepares the receivers, then builds the shot
 * controller, ball, camera and dunk controller, each from what came before. OnLevelStarted hands
 * over the first possession through a short timer. Outcomes arrive as static events and meet in
 * EndLevel, where levelEnded lets just the first through. OnDisable undoes the set-up.
 */
#include "game/gameplay/level_controller.h"

#include <vector>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_system.h"
#include "commons/player/player_entity.h"
#include "commons/timer/timer_utility.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "engine/events/event_log.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/shot_controller.h"
#include "game/gameplay/trampoline.h"
#include "game/gameplay/water_slide.h"
#include "game/init/game_systems.h"
#include "game/player/simple_player_entity.h"
#include "game/services/analytics_controller.h"
#include "game/services/selective_haptic_trigger.h"
#include "game/ui/level_failure_panel.h"
#include "platform/publisher/ab_test_remote_config.h"

namespace quellon {

namespace {

constexpr float kInitialPossessionDelay = 0.25f;  // real seconds after the level starts

}  // namespace

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using ProjectInitializer::Gameplay::Player::SimplePlayerEntity;

void LevelController::RegisterEvents(eng::EventLog& log) {
    log.Register("LevelController.OnLevelFailedFromMissionNotComplete", OnLevelFailedFromMissionNotComplete);
}

void LevelController::OnCreate() {
    Initialize();
}

void LevelController::Initialize() {
    // The events are static and outlive the level, so each subscription carries this weak owner
    // and sits in the set that OnDisable releases.
    const eng::WeakObject owner = Weak();
    subscriptions.Add(Commons::Levels::LevelEvents::OnLevelStarted.Subscribe(
        [this](int levelIndex) { OnLevelStarted(levelIndex); }, owner));
    subscriptions.Add(Shooter::OnShotTimerExceeded.Subscribe([this](Shooter&) { OnLevelLost(); }, owner));
    subscriptions.Add(Shooter::OnDunkFailed.Subscribe([this](Shooter&) { OnLevelLost(); }, owner));
    subscriptions.Add(Blocker::OnShotReceived.Subscribe([this](Blocker&) { OnLevelLost(); }, owner));
    subscriptions.Add(Obstacle::OnShotBlocked.Subscribe([this] { OnLevelLost(); }, owner));
    subscriptions.Add(
        Hoop::OnShotScored.Subscribe([this](bool isLongRange) { OnShotScored(isLongRange); }, owner));
    subscriptions.Add(Hoop::OnShotFailed.Subscribe([this] { OnLevelLost(); }, owner));
    subscriptions.Add(Ball::OnShotFailed.Subscribe([this] { OnLevelLost(); }, owner));
    subscriptions.Add(ProjectInitializer::UI::LevelFailurePanel::OnSkipLevelRequested.Subscribe(
        [this] { SkipLevel(); }, owner));

    levelEnded = false;
    // The scale is global, so one left over from the previous level would carry into this one.
    eng::Time::SetScale(1.0f);

    SelectiveHapticTrigger::Instance()->Setup({0.01f, 1.0f});
    AnalyticsController::Instance();

    gameSettings = GameSettings::Load();
    player = dynamic_cast<SimplePlayerEntity*>(Commons::Player::PlayerEntity::Current());
    // Logged rather than thrown: the level is still built, and EndLevel skips its call when player
    // is null.
    if (player == nullptr) {
        eng::Log::Error(
            "[LevelController] The player entity is not a SimplePlayerEntity; this level "
            "cannot end");
    }

    // Initialize takes weak_from_this() as the owner of its subscriptions. That is empty until a
    // shared_ptr holds the object, so the controls are made first and initialized in a second
    // step.
    playerControls = std::make_shared<PlayerControls>();
    playerControls->Initialize(gameSettings->ControlSettings(), PlayerControls::ControlScheme::Aim);

    // One choice for the whole level: the accuracy of each receiver type, the range and the
    // drop-off all come from the same set.
    const AimSettings& aim = Sorrel::Configs::ABTestRemoteConfig::Current().DifficultParameters
                                 ? gameSettings->HardAimSettings()
                                 : gameSettings->EasyAimSettings();

    const std::string& sceneName = GetObject().GetScene().Name();
    // The hoop and the first shooter are used further down without another test, so a scene
    // lacking either stops here, before any receiver is initialized.
    Hoop* hoop = eng::FindFirst<Hoop>();
    if (hoop == nullptr) throw eng::InvalidOperationError("[LevelController] " + sceneName + " has no hoop");
    if (!initialShotReceiver) {
        throw eng::InvalidOperationError("[LevelController] " + sceneName +
                                         ": initialShotReceiver is not set");
    }

    // Shooters, blockers, trampolines, then the hoop: ties in the receiver choice keep the earlier one.
    std::vector<IShotReceiver*> shotReceivers;
    for (Shooter* shooter : eng::FindAll<Shooter>()) {
        shooter->Initialize(aim.shooterShotAccuracySettings);
        shotReceivers.push_back(shooter);
    }
    Vantrel::Init::GameSystems::MissionSystem()->PrepareForLevel();
    for (Blocker* blocker : eng::FindAll<Blocker>()) {
        blocker->Initialize(aim.blockerShotAccuracySettings);
        shotReceivers.push_back(blocker);
    }
    for (Trampoline* trampoline : eng::FindAll<Trampoline>()) {
        trampoline->Initialize(aim.trampolineShotAccuracySettings);
        shotReceivers.push_back(trampoline);
    }
    for (WaterSlide* slide : eng::FindAll<WaterSlide>())
        slide->Initialize();  // not a receiver: passes go to its rider
    hoop->Initialize(aim.hoopShotAccuracySettings);
    shotReceivers.push_back(hoop);

    // Has to follow the loops, as it takes the finished receiver list. The list holds raw pointers
    // that this class does not own.
    shotController = std::make_shared<ShotController>();
    shotController->Initialize(shotReceivers, *hoop, aim.maxShotRange,
                               aim.accuracyDropoffPercentVs10UnitDistance);

    ball = eng::Instantiate(Ball::kResourceName, eng::Vec3{0.0f, 0.0f, 0.0f}, eng::kIdentity)
               .GetComponent<Ball>();
    ball->Initialize();
    // The controls were initialized above and already listen for OnBallHeld, so a hold announced
    // from here on reaches them.
    initialShotReceiver->HoldBall(*ball);

    cameraController = std::make_shared<CameraController>();
    // Needs the ball to exist, since it takes the ball's own virtual camera.
    cameraController->Initialize(gameSettings->CamControllerSettings(), ball->VCam(), levelVirtualCameras,
                                 *initialShotReceiver);

    dunkController = std::make_shared<DunkControllerTapTiming>();
    dunkController->Initialize(gameSettings->DunkControllerSettings(), *hoop);
}

// A missing ads system just means no banner.
void LevelController::OnFirstFrame() {
    // The facade keeps it to once a run, and to after the SDK's start-up.
    if (ProjectInitializer::AdsManagerSystem* ads = Vantrel::Init::GameSystems::AdsManagerSystem())
        ads->ShowBannerAd();
}

// Either controller can be null, since Initialize may throw before making it and OnDisable resets
// both. They run on different clocks: Delta for the aim, RealDelta for the dunk.
void LevelController::OnFrame() {
    if (playerControls) playerControls->Update(eng::Time::Delta());
    // After the controls: a tap this frame reads the bar as the last frame left it.
    if (dunkController) dunkController->Update(eng::Time::RealDelta());
    SelectiveHapticTrigger::Instance()->UpdateFrame();
}

void LevelController::OnLevelStarted(int /*levelIndex*/) {
    // The first possession goes through the same two calls as a pass, started with a flight time
    // of 0 and delivered 0.25 seconds later, although the shooter has held the ball since set-up.
    initialShotReceiver->OnShotStartedTowardsThisReceiver(*ball, 0.0f, false);
    initialPossessionDelayTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        kInitialPossessionDelay, CountdownScope::Game,
        [this](const std::string& id) {
            // OnDisable clears the id, so a level left within the delay gives no possession.
            if (id != initialPossessionDelayTimer) return;
            initialShotReceiver->ReceiveShot(*ball, false, true);
        },
        {}, this);
}

void LevelController::SkipLevel() {
    auto& persistence = Commons::Data::Persistence::Instance();
    const int next = persistence.GetData<int>(Commons::Data::CommonData::LevelIndex, 0) + 1;
    // Saved before the restart, so that the restart already finds the next level's index. With
    // nothing stored the default 0 becomes 1. A skip does not pass through EndLevel, so no win or
    // loss is reported from here.
    persistence.SetData<int>(Commons::Data::CommonData::LevelIndex, next);
    Commons::Init::BaseGameSystems::LevelSystem()->RestartLevel(false);
}

void LevelController::OnShotScored(bool /*isLongRange*/) {
    // Checked first, so a score after the level has ended cannot claim the mission failed it.
    if (levelEnded) return;
    // Asked whichever way the remote switch is set; moving the call into the condition behind the
    // switch would skip it when the switch is off.
    const bool missionIncomplete = !Vantrel::Init::GameSystems::MissionSystem()->MissionStatusAtLevelEnd();
    // A score loses the level just when the switch is on and the mission is incomplete. With the
    // switch off, an incomplete mission still wins.
    if (Sorrel::Configs::ABTestRemoteConfig::Current().FailWhenObjectiveNotComplete && missionIncomplete) {
        // Goes out before EndLevel, so listeners know the reason before the player entity is told
        // of the loss.
        OnLevelFailedFromMissionNotComplete.Raise();
        EndLevel(false);
        return;
    }
    EndLevel(true);
}

void LevelController::OnLevelLost() {
    EndLevel(false);
}

void LevelController::EndLevel(bool success) {
    if (levelEnded) return;
    // Set before the calls below, so an outcome event raised from inside them is turned away. The
    // first outcome stands: a block reported after a score leaves the win as it is.
    levelEnded = true;
    playerControls->ToggleControls(false);
    if (player != nullptr) player->EndLevel(success);
}

void LevelController::OnDisable() {
    initialPossessionDelayTimer.clear();
    // Goes out while the controllers and subscriptions still exist.
    GameFxEvents::TriggerLevelUnloading();
    // Released before the controllers are reset, because EndLevel uses playerControls without a
    // null test and no event may reach it afterwards.
    subscriptions.ReleaseAll();
    // Two passes: all four clean up while all four still exist, and then they are let go. The
    // tests cover a set-up that threw part way.
    if (playerControls) playerControls->CleanUp();
    if (shotController) shotController->CleanUp();
    if (dunkController) dunkController->CleanUp();
    if (cameraController) cameraController->CleanUp();
    playerControls.reset();
    shotController.reset();
    dunkController.reset();
    cameraController.reset();
}

}  // namespace quellon
