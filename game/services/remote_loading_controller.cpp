/*
 * Drives the wait before the first level. OnCreate listens for the SDK's initialisation,
 * OnFirstFrame starts the Load routine, and Load polls until the SDK is ready or time runs out,
 * then sets up the level and waits for OnLevelLoaded. The flags _sdkLoaded and _sceneLoaded carry
 * the events into the polling loops.
 */
#include "game/services/remote_loading_controller.h"

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_system.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "platform/publisher/publisher_sdk.h"

namespace quellon::Vantrel::Support {

using eng::platform::PublisherSdk;

void RemoteLoadingController::OnCreate() {
    _sdkLoaded = false;
    PublisherSdk& sdk = PublisherSdk::Instance();
    sdkInitFinished_ = sdk.SubscribeInitializationFinished([this] { OnSdkInitFinished(); }, Weak());
    sdk.SetLoadingController(Weak());
}

void RemoteLoadingController::OnFirstFrame() {
    StartRoutine(Load());
}

void RemoteLoadingController::OnDisable() {
    sdkInitFinished_.Release();
    levelLoaded_.Release();
}

bool RemoteLoadingController::SdkReady() const {
    return _sdkLoaded && PublisherSdk::Instance().RemoteConfigInitialized();
}

eng::Routine RemoteLoadingController::Load() {
    eng::Log::Info("LOADING MAIN SCENE...");
    _isLoading = true;
    _startTime = eng::Time::GameTime();
    _sdkProgress = 0.0f;
    const float minimumWait = MINIMUM_WAIT;
    for (;;) {
        const double elapsed = eng::Time::GameTime() - _startTime;
        // An SDK that is ready after 0.3 s still waits until 1 s has passed; one that never gets
        // ready is given up at 5 s.
        if ((SdkReady() && elapsed >= minimumWait) || elapsed >= TIMEOUT_DURATION) break;
        co_await eng::WaitSeconds{POLLING_INTERVAL};
        // An estimate driven by time, not by the SDK: 0.05 per poll of 0.1 s fills the bar in
        // about 2 s.
        if (_sdkProgress <= 1.0f) _sdkProgress += PERCENT_PER_STEP;
    }

    _sdkProgress = 1.0f;
    sdkInitFinished_.Release();
    PublisherSdk::Instance().InitializeABTest();
    levelLoaded_ = eng::Engine::Current().sceneLoaded.Subscribe(
        [this](eng::Scene& scene) { OnLevelLoaded(scene); }, Weak());
    Commons::Levels::LevelSystem* levelSystem = Commons::Init::BaseGameSystems::LevelSystem();
    if (levelSystem == nullptr)
        throw eng::InvalidOperationError(
            "[RemoteLoadingController] No LevelSystem to set up the first level");
    // The stored index: a returning player goes on where they stopped.
    levelSystem->SetupLevel(false);
    _sceneLoaded = false;

    while (!_sceneLoaded) {
        co_await eng::WaitSeconds{POLLING_INTERVAL};
        // Closes a quarter of the remaining gap at each poll (0.25, 0.4375, ...), so the bar keeps
        // moving although the load's length is unknown.
        _mainSceneProgress += (1.0f - _mainSceneProgress) * 0.25f;
    }
    co_await eng::WaitSeconds{POLLING_INTERVAL};
    _mainSceneProgress = 1.0f;
}

void RemoteLoadingController::OnLevelLoaded(eng::Scene& /*scene*/) {
    // Only the first load after subscribing matters, so the subscription ends here.
    levelLoaded_.Release();
    _sceneLoaded = true;
}

}  // namespace quellon::Vantrel::Support
