#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/ui/panel.h"
#include "commons/ui/window_interface.h"
#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "engine/events/subscription.h"
#include "support/level_events_recorder.h"
#include "support/overlay_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon {
class SkinUnlockPopup;
class ZoneUnlockPopup;
}  // namespace quellon
namespace quellon::ProjectInitializer {
class AdsManagerSystem;
}
namespace quellon::ProjectInitializer::UI {
class LevelFailurePanel;
class LevelLoadingPanel;
class LevelSuccessPanel;
}  // namespace quellon::ProjectInitializer::UI
namespace quellon::Vantrel::Store {
class StoreSystem;
}
namespace quellon::Vantrel::UI {
class StorePanel;
}

namespace quellon::ui_testing {

// Keeps the stack of open window panels as the game's window does: a close pops only the top.
class RecordingWindow : public Commons::UI::IWindow {
  public:
    void PanelOpened(Commons::UI::Panel& panel) override { stack.push_back(&panel); }
    void PanelClosed(Commons::UI::Panel& panel) override {
        if (!stack.empty() && stack.back() == &panel) stack.pop_back();
    }

    std::vector<Commons::UI::Panel*> stack;
};

// The shipped game from its Init scene on levels with nothing in them (so only the test ends them) and a
// free skin every five levels, with the save in a temporary directory holding `levelIndex`, no coins and
// no skins yet. Nothing starts or ends the levels but the test and the result screens, which are built by
// the panel factory from the shipped templates, as the window builds them.
class ResultScreensTest : public ::testing::Test {
  protected:
    ResultScreensTest();
    ~ResultScreensTest() override;

    // Starts the game on a save at that level index and runs until the level has been created.
    void Boot(int levelIndex);
    // Starts the created level, ends it and steps until it has resulted.
    void PlayAndWin();
    void PlayAndLose();
    void StepSeconds(double seconds);
    // Steps until the level with that index has been created; false if it never is.
    bool RunUntilCreated(int levelIndex);

    static int StoredIndex();
    static ProjectInitializer::AdsManagerSystem& Ads();
    static Vantrel::Store::StoreSystem& Store();
    // Ads initialised, and whether a rewarded video is there.
    static void ScriptAds(bool initialized, bool rewardedVideoAvailable);
    static int InterstitialsShown();

    testsupport::TempDir data;
    testsupport::TempDir overlay;
    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::OverlayContent content;
    eng::SceneLoader loader{content.Catalogue()};
    testsupport::TestWorld world{{}, &loader};
    testsupport::LevelEventsRecorder events;
    RecordingWindow window;

    ProjectInitializer::UI::LevelSuccessPanel* success = nullptr;
    ProjectInitializer::UI::LevelFailurePanel* failure = nullptr;
    ProjectInitializer::UI::LevelLoadingPanel* loading = nullptr;
    Vantrel::UI::StorePanel* store = nullptr;
    ZoneUnlockPopup* zonePopup = nullptr;
    SkinUnlockPopup* skinPopup = nullptr;

  private:
    void EndLevel(bool win);
};

}  // namespace quellon::ui_testing
