/*
 * Boots the game on a scripted input source and turns gestures into events for the coming frames.
 * Each gesture queues an event for FrameCount() + 1 and then steps the world once, so the event
 * falls in the frame that step runs; longer gestures repeat that pair. RunUntilHomeShows waits for
 * the start-up to end, and Window() dereferences what it finds, so it needs a window to exist.
 */
#include "booted_game.h"

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/rect_node.h"
#include "game/ui/window.h"

namespace quellon::ui_testing {

BootedGame::BootedGame(int levelIndex, std::optional<int> coins) : FreshGame(levelIndex, coins) {
    // The source is in place before the boot, so whatever the boot runs already reads the scripted
    // input.
    world.Engine().GetInput().SetSource(&input);
    world.Engine().Boot("Init");
}

BootedGame::~BootedGame() {
    // The input member is destroyed before the base class and its world, so the engine must drop
    // the pointer here.
    world.Engine().GetInput().SetSource(nullptr);
}

ProjectInitializer::UI::Window& BootedGame::Window() {
    return *eng::FindFirst<ProjectInitializer::UI::Window>();
}

bool BootedGame::RunUntilHomeShows() {
    return world.RunUntil(
        [this] {
            const ProjectInitializer::UI::Window* window = eng::FindFirst<ProjectInitializer::UI::Window>();
            if (window == nullptr || window->startPanel.Get() != nullptr) return false;
            const Commons::UI::Panel* home = window->homePanel.Get();
            return home != nullptr && home->IsOpen() && home->GetObject().ActiveInHierarchy();
        },
        60 * 10);
}

void BootedGame::Touch(eng::TouchEventKind kind, const eng::SceneObject& target) {
    const eng::Vec2 at = eng::ui::ScreenCentre(*target.GetComponent<eng::ui::RectNode>());
    input.AddTouch(eng::Time::FrameCount() + 1, {0, kind, at});
    world.Step();
}

void BootedGame::Press(const eng::SceneObject& target) {
    Touch(eng::TouchEventKind::Began, target);
}

void BootedGame::Release(const eng::SceneObject& target) {
    Touch(eng::TouchEventKind::Ended, target);
}

void BootedGame::Tap(const eng::SceneObject& target) {
    Press(target);
    Release(target);
}

void BootedGame::Swipe(const eng::SceneObject& from, eng::Vec2 step, int frames) {
    eng::Vec2 at = eng::ui::ScreenCentre(*from.GetComponent<eng::ui::RectNode>());
    input.AddTouch(eng::Time::FrameCount() + 1, {0, eng::TouchEventKind::Began, at});
    world.Step();
    for (int i = 0; i < frames; ++i) {
        at += step;
        input.AddTouch(eng::Time::FrameCount() + 1, {0, eng::TouchEventKind::Moved, at});
        world.Step();
    }
    // The lift repeats the last position: a step of {10, 0} over 3 frames lifts 30 pixels along x
    // and takes 5 frames in all.
    input.AddTouch(eng::Time::FrameCount() + 1, {0, eng::TouchEventKind::Ended, at});
    world.Step();
}

void BootedGame::PressBack() {
    input.AddBack(eng::Time::FrameCount() + 1);
    world.Step();
}

}  // namespace quellon::ui_testing
