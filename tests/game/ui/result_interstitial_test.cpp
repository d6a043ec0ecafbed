/*
 * Checks when the result screens ask for an interstitial: as the panel opens with the flag on, or
 * at the button press with it off, and not at all while ads are uninitialised. Each case boots a
 * game, ends one level, counts the requests, then leaves by a button and counts again. A
 * subscription to the level's destruction records the count at that moment, which fixes the order
 * of request and level change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "commons/levels/level_events.h"
#include "engine/events/subscription.h"
#include "engine/ui/button.h"
#include "game/ui/level_failure_panel.h"
#include "game/ui/level_success_panel.h"
#include "platform/publisher/ab_test_remote_config.h"
#include "result_screens_fixture.h"

namespace quellon::ui_testing {
namespace interstitial_test {
namespace {

enum class Leave { Next, Restart };

struct InterstitialCase {
    const char* name;
    bool fsBeforeWinScreen;
    bool adsInitialized;
    bool win;
    // Read only for a win; after a loss the test presses restart whatever this says.
    Leave leave;
    int atOpen;     // interstitials asked for once the result panel is open
    int atLeaving;  // in all, once the player has left it
};

class ResultInterstitialTest : public ResultScreensTest,
                               public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(ResultInterstitialTest, TheFlagPlacesTheInterstitialAtTheOpeningOrAtTheButtonBeforeTheLevelChanges) {
    const InterstitialCase& c = GetParam();
    // No rewarded video, so next at the full free skin of index 4 leaves at once.
    Boot(4);
    // Ads are scripted after Boot, which starts the game's systems, and before the level ends,
    // because the result panel may ask as soon as it opens.
    ScriptAds(c.adsInitialized, false);
    Sorrel::Configs::ABTestRemoteConfig::Current().FSBeforeWinScreen = c.fsBeforeWinScreen;
    if (c.win)
        PlayAndWin();
    else
        PlayAndLose();
    EXPECT_EQ(InterstitialsShown(), c.atOpen);

    // No case expects -1, so the last check also fails if the click never destroys the level.
    int atTeardown = -1;
    const eng::Subscription teardown = Commons::Levels::LevelEvents::OnLevelDestroying.Subscribe(
        [&](int) { atTeardown = InterstitialsShown(); });
    eng::ui::Button& button = !c.win                   ? *failure->restartButton
                              : c.leave == Leave::Next ? *success->nextLevelButton
                                                       : *success->restartButton;
    button.Click();
    EXPECT_EQ(InterstitialsShown(), c.atLeaving);
    EXPECT_EQ(atTeardown, c.atLeaving) << "asked for before the level changes";
}

// Counts are cumulative: OnWinNext expects 1 then 1, so leaving adds no second request, while
// OffWinNext expects 0 then 1, the request coming from the button.
INSTANTIATE_TEST_SUITE_P(
    Placements, ResultInterstitialTest,
    ::testing::Values(InterstitialCase{"OnWinNext", true, true, true, Leave::Next, 1, 1},
                      InterstitialCase{"OnWinRestart", true, true, true, Leave::Restart, 1, 1},
                      InterstitialCase{"OnLossRestart", true, true, false, Leave::Restart, 1, 1},
                      InterstitialCase{"OffWinNext", false, true, true, Leave::Next, 0, 1},
                      InterstitialCase{"OffWinRestart", false, true, true, Leave::Restart, 0, 1},
                      InterstitialCase{"OffLossRestart", false, true, false, Leave::Restart, 0, 1},
                      InterstitialCase{"OnNotInitialized", true, false, true, Leave::Next, 0, 0},
                      InterstitialCase{"OffNotInitialized", false, false, false, Leave::Restart, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace interstitial_test
}  // namespace quellon::ui_testing
