#pragma once

#include "engine/input/scripted_input.h"
#include "support/fresh_game.h"

namespace eng {
class SceneObject;
}
namespace quellon::ProjectInitializer::UI {
class Window;
}

namespace quellon::ui_testing {

// The shipped game booted from its Init scene with its own window and panels, on a fresh data directory
// at the given level index (and with the coins, when given), played by a scripted finger.
class BootedGame : public testsupport::FreshGame {
  public:
    explicit BootedGame(int levelIndex = 0, std::optional<int> coins = std::nullopt);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // Steps until the home panel shows and the start panel is gone; false if that never happens.
    bool RunUntilHomeShows();
    // The finger goes down on (or lifts off) the centre of the object's rect in the next frame, which
    // this steps.
    void Press(const eng::SceneObject& target);
    void Release(const eng::SceneObject& target);
    void Tap(const eng::SceneObject& target);
    // The finger goes down on the centre of the object's rect, moves by `step` screen pixels in each of
    // the next `frames` frames and lifts in the frame after, all stepped.
    void Swipe(const eng::SceneObject& from, eng::Vec2 step, int frames);
    void PressBack();

    ProjectInitializer::UI::Window& Window();

    eng::ScriptedInput input;

  private:
    void Touch(eng::TouchEventKind kind, const eng::SceneObject& target);
};

}  // namespace quellon::ui_testing
