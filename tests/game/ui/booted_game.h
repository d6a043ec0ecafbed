#pragma once

#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "engine/input/scripted_input.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace eng {
class SceneObject;
}
namespace quellon::ProjectInitializer::UI {
class Window;
}

namespace quellon::ui_testing {

// The shipped game booted from its Init scene with its own window and panels, on a fresh data directory
// at the given level index, played by a scripted finger.
class BootedGame {
  public:
    explicit BootedGame(int levelIndex = 0);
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
    void PressBack();

    ProjectInitializer::UI::Window& Window();
    std::string Escaped() { return world.World().FirstEscaped(); }

    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::TempDir data;
    testsupport::ShippedContent content;
    eng::SceneLoader loader{content.Catalogue()};
    testsupport::TestWorld world{{}, &loader};
    eng::ScriptedInput input;

  private:
    void Touch(eng::TouchEventKind kind, const eng::SceneObject& target);
};

}  // namespace quellon::ui_testing
