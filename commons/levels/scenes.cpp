/*
 * Runs the start-up sequence: a countdown registered on the first frame ends in an asynchronous
 * load of the main scene, and the engine's load events then raise the static events and may set up
 * the first level. Subscriptions last from enable to disable, so a disabled component reacts
 * neither to scene loads nor to a game reload.
 */
#include "commons/levels/scenes.h"

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_system.h"
#include "commons/levels/lifecycle.h"
#include "commons/timer/timer_utility.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace quellon::Commons::Levels {

using Utility::Timer::CountdownScope;
using Utility::Timer::CountdownTimer;
using Utility::Timer::TimerUtility;

void Scenes::OnCreate() {
    mainSceneLoadingDelayTimer = std::make_shared<CountdownTimer>(
        MainSceneLoadingDelayTimerId, waitingDurationBeforeMenuLoad, CountdownScope::Game, false,
        [this](const std::string&) { OnMainSceneDelayEnded(); }, nullptr, this);
}

void Scenes::OnEnable() {
    eng::Engine& engine = eng::Engine::Current();
    subscriptions_.Add(
        engine.sceneLoaded.Subscribe([this](eng::Scene& scene) { OnSceneLoaded(scene); }, Weak()));
    subscriptions_.Add(
        engine.sceneUnloaded.Subscribe([this](eng::Scene& scene) { OnSceneUnloaded(scene); }, Weak()));
    subscriptions_.Add(Lifecycle::OnReloadGame.Subscribe([this] { OnReloadGame(); }, Weak()));
}

void Scenes::OnFirstFrame() {
    TimerUtility* timers = TimerUtility::Instance();
    if (timers == nullptr)
        throw eng::InvalidOperationError(
            "[Scenes] No TimerUtility in the loaded scenes to time the menu load");
    timers->RegisterTimer(mainSceneLoadingDelayTimer);
}

void Scenes::OnDisable() {
    subscriptions_.ReleaseAll();
}

void Scenes::OnMainSceneDelayEnded() {
    eng::Engine::Current().LoadSceneAsync(mainSceneName);
}

void Scenes::OnSceneLoaded(eng::Scene& scene) {
    eng::Log::Info("[Scenes] " + scene.Name() + " loaded");
    // Made active before the events below are raised, so whatever their handlers create lands in
    // the scene just loaded.
    eng::World::Current().SetActiveScene(scene);
    if (scene.Name() == initSceneName)
        OnInitSceneLoaded.Raise();
    else if (scene.Name() == mainSceneName)
        OnMainSceneLoaded.Raise();
    // Checked after OnMainSceneLoaded is raised, so its listeners run before the level is set up.
    // It applies again after a game reload, which loads the main scene anew.
    if (scene.Name() == mainSceneName && loadLevelOnStart) {
        Levels::LevelSystem* levelSystem = Init::BaseGameSystems::LevelSystem();
        if (levelSystem == nullptr)
            throw eng::InvalidOperationError("[Scenes] No LevelSystem to set up the first level");
        levelSystem->SetupLevel(false);
    }
}

void Scenes::OnSceneUnloaded(eng::Scene& scene) {
    eng::Log::Info("[Scenes] " + scene.Name() + " unloaded");
}

void Scenes::OnReloadGame() {
    eng::Engine& engine = eng::Engine::Current();
    // The unload is requested before the load, and the new copy then goes through OnSceneLoaded
    // just like the first one.
    engine.UnloadSceneAsync(mainSceneName);
    engine.LoadSceneAsync(mainSceneName);
}

}  // namespace quellon::Commons::Levels
