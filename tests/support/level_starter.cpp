/*
 * Drives the level cycle from level events: the handlers only post work to the engine, and the
 * posted callback looks up the panel or the level system when it runs.
 */
#include "support/level_starter.h"

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_system.h"
#include "engine/engine.h"
#include "engine/object/world.h"
#include "game/ui/home_panel.h"

namespace testsupport {

namespace {

// The home panel's start when it is up (so it hides, as after a tap), the level system's otherwise.
void Start() {
    auto* home = eng::FindFirst<quellon::ProjectInitializer::UI::HomePanel>();
    // A panel that exists but is closed counts as none, so the level system starts the level
    // directly.
    if (home != nullptr && home->IsOpen()) {
        home->StartLevelButtonPressed();
        return;
    }
    if (auto* levels = quellon::Commons::Init::BaseGameSystems::LevelSystem()) levels->StartLevel();
}

}  // namespace

LevelStarter::LevelStarter(bool moveOnAfterResults)
    : created_(quellon::Commons::Levels::LevelEvents::OnLevelCreated.Subscribe(
          [](int) { eng::Engine::Current().PostOutsideCallback(Start); })) {
    // Without this option resulted_ stays empty and a finished level waits for the test to move
    // on.
    if (!moveOnAfterResults) return;
    resulted_ = quellon::Commons::Levels::LevelEvents::OnLevelResulted.Subscribe([](int, bool success) {
        // The outcome is copied into the callback, which must not depend on the handler's own
        // argument.
        eng::Engine::Current().PostOutsideCallback([success] {
            auto* levels = quellon::Commons::Init::BaseGameSystems::LevelSystem();
            if (levels == nullptr) return;
            if (success)
                levels->StartNextLevel(false);
            else
                levels->RestartLevel(false);
        });
    });
}

}  // namespace testsupport
