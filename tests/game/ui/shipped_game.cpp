/*
 * Boots the game from Init, swaps its window for a bare canvas, and hangs requested templates on
 * that canvas.
 */
#include "shipped_game.h"

#include "commons/levels/level_events.h"
#include "engine/data/instantiate.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"
#include "game/ui/window.h"

namespace quellon::ui_testing {

ShippedGame::ShippedGame(int levelIndex) : FreshGame(levelIndex) {
    world.Engine().Boot("Init");
    // The panels under test are the test's own, not the shipped window's.
    eng::Destroy(eng::FindFirst<ProjectInitializer::UI::Window>()->GetObject());
    canvas = &eng::CreateObject("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    canvas->AddComponent<eng::ui::RectNode>();
    // Main loads later, during RunUntilLevelCreated; without this the canvas pointer would not
    // outlast that scene change.
    eng::World::Current().KeepAcrossSceneLoads(*canvas);
    world.Step();
}

eng::SceneObject& ShippedGame::Instantiate(std::string_view name) {
    return eng::Instantiate(name, canvas);
}

bool ShippedGame::RunUntilLevelCreated() {
    bool created = false;
    // Declared after the flag its callback writes to, so it is destroyed first. The wait gives up
    // after 600 steps.
    const eng::Subscription watching =
        Commons::Levels::LevelEvents::OnLevelCreated.Subscribe([&created](int) { created = true; });
    return world.RunUntil([&created] { return created; }, 60 * 10);
}

}  // namespace quellon::ui_testing
