/*
 * Tests the pop-up that shows a skin filling up after a level, from its percentage label to the
 * taps that finish the fill or pass the pop-up. Show hands over a partial unlock state and opens
 * the pop-up; the tests then advance time and read the mask's fill, the label, the animator state
 * and the events raised. The timings share one schedule: 0.6 s of opening, a 0.5 s wait and a 0.75
 * s fill.
 */
#include "game/ui/skin_unlock_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/events/subscription.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_fx_events.h"
#include "popup_fixture.h"
#include "support/ads_manager_system_test_access.h"
#include "support/game_systems_test_access.h"

namespace quellon::ui_testing {
namespace skin_popup_test {
namespace {

using ProjectInitializer::AdsManagerSystemTestAccess;
using PartialState = Vantrel::Store::StoreSystem::PartialSkinUnlockState;

// The shipped pop-up with a rewarded video available, so a full skin is offered.
class SkinUnlockPopupTest : public PopupTest {
  protected:
    // The popup member is initialised before this body runs, so the pop-up already exists when the
    // ads system is installed. The video only has to be available by the time Show sets the pop-up
    // up.
    SkinUnlockPopupTest() {
        AdsManagerSystemTestAccess::SetRewardedVideoAvailable(
            Vantrel::Init::GameSystemsTestAccess::InstallAdsManagerSystem(), true);
    }
    ~SkinUnlockPopupTest() override { AdsManagerSystemTestAccess::Reset(); }

    // Set up for a skin filled to perc by a level worth fillDelta, and opened.
    void Show(float perc, float fillDelta) {
        // This state lives until Show returns, while the fill plays out afterwards, so the pop-up
        // must not depend on the pointer once Open is done.
        const PartialState state(std::make_shared<eng::Sprite>(), "Ball Red", perc, fillDelta);
        popup.Setup(&state);
        ASSERT_TRUE(popup.WillIBeShown());
        popup.Open(0.0f);
    }
    float Fill() const { return popup.maskImage->FillAmount(); }
    const std::string& Label() const { return popup.percentHolder->GetText(); }

    SkinUnlockPopup& popup = Make<SkinUnlockPopup>("SkinUnlockPopup");
};

// Whole percents, halves away from zero (12.5 shows 13, where halves to even would show 12).
struct LabelCase {
    float fill;
    const char* label;
};

class PercentLabelTest : public SkinUnlockPopupTest, public ::testing::WithParamInterface<LabelCase> {};

// The object is activated directly and not opened, so no fill animation overwrites the amount set
// by hand. One step is enough for the label to follow.
TEST_P(PercentLabelTest, ShowsTheFillInWholePercentsWithHalvesRoundedAwayFromZero) {
    popup.GetObject().SetActive(true);
    popup.maskImage->SetFillAmount(GetParam().fill);
    world.Step(1, kFrame);
    EXPECT_EQ(Label(), GetParam().label);
}

// The eighths are exact in binary, so they are true ties: 0.625 is 62.5 and must give 63, where
// halves to even would give 62. 0.994 shows that a nearly full skin does not read 100.
INSTANTIATE_TEST_SUITE_P(Fills, PercentLabelTest,
                         ::testing::Values(LabelCase{0.0f, "0 %"}, LabelCase{0.125f, "13 %"},
                                           LabelCase{0.375f, "38 %"}, LabelCase{0.625f, "63 %"},
                                           LabelCase{0.6f, "60 %"}, LabelCase{0.994f, "99 %"},
                                           LabelCase{1.0f, "100 %"}));

TEST_F(SkinUnlockPopupTest, FillsFromTheLevelBeforeToNowAfterTheOpeningAndAHalfSecondWithAnEasedStart) {
    Show(0.6f, 0.2f);
    // Stops at 1.08 s, just before the fill starts at 1.1 s. The fill stands at 0.6 - 0.2 = 0.4,
    // the value before this level.
    StepSeconds(0.6 + 0.48);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_FLOAT_EQ(Fill(), 0.4f) << "still before the fill's start";
    EXPECT_EQ(Label(), "40 %");

    // Now half of the 0.75 s fill has passed. An out-sine curve has covered about 0.707 of the
    // way, 0.4 + 0.2 * 0.707 = 0.54, while a straight line would be at 0.5; the bound of 0.52
    // separates the two.
    StepSeconds(0.02 + 0.375);
    EXPECT_GT(Fill(), 0.52f) << "an out-sine fill is past the straight line's half-way 0.5";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    EXPECT_EQ(Label(), "60 %");
}

TEST_F(SkinUnlockPopupTest, TheFillSoundTicksAtMostEveryFifteenHundredthsOfASecondWhileTheFillMoves) {
    std::vector<double> times;
    std::vector<float> fills;
    const eng::Subscription ticks = UIFxEvents::OnPartialSkinFillRate.Subscribe([&](float perc) {
        times.push_back(eng::Time::GameTime());
        fills.push_back(perc);
    });
    Show(0.6f, 0.2f);
    StepSeconds(0.6 + 0.5 - 0.1);
    EXPECT_TRUE(times.empty()) << "nothing while the fill stands";

    StepSeconds(0.1 + 0.75 + 0.5);
    // Must abort the test when there are too few ticks, since front() needs a non-empty list. A
    // 0.75 s fill has room for about five ticks 0.15 s apart; four leaves slack for frames that
    // overshoot the gap.
    ASSERT_GE(times.size(), 4u);
    EXPECT_FLOAT_EQ(fills.front(), 0.4f) << "the fill of the frame before it moved";
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 0.15);
        EXPECT_LT(times[i] - times[i - 1], 0.15 + 2 * kFrame) << "as soon as allowed while moving";
        EXPECT_GT(fills[i], fills[i - 1]);
    }
}

// A tap finishes the fill at once; only a partial skin is then passed.
struct TapCase {
    const char* name;
    float perc;
    bool closes;
    const char* headline;
    const char* state;
    int newSkinSounds;
};

class TapTest : public SkinUnlockPopupTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, ATapDuringTheFillCompletesIt) {
    const TapCase& c = GetParam();
    int closed = 0;
    int newSkin = 0;
    const eng::Subscription closing = popup.OnPanelClosed.Subscribe([&] { ++closed; });
    const eng::Subscription sound = UIFxEvents::OnNewSkinUnlocked.Subscribe([&] { ++newSkin; });
    Show(c.perc, 0.2f);
    // Lands 0.2 s into the fill, so the tap has something left to complete: the partial skin is
    // between 0.4 and 0.6, the full one between 0.8 and 1.0.
    StepSeconds(0.6 + 0.5 + 0.2);

    popup.OnPointerClick({});
    EXPECT_FLOAT_EQ(Fill(), c.perc);
    EXPECT_EQ(popup.popupAnimator->CurrentState(), c.state);
    EXPECT_EQ(popup.messageDisplay->GetText(), c.headline);
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    EXPECT_EQ(popup.IsOpen(), !c.closes);

    // A further tap, while a closing pop-up scales down, passes nothing again; a full one waits for
    // claim or close.
    StepSeconds(0.1);
    popup.OnPointerClick({});
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    // Counted over both taps, so a full skin must sound once in total and a partial one not at
    // all.
    EXPECT_EQ(newSkin, c.newSkinSounds);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Skins, TapTest,
                         ::testing::Values(TapCase{"Partial", 0.6f, true, "Next Free Skin:", "PartialUnlock",
                                                   0},
                                           TapCase{"Full", 1.0f, false, "New Skin Unlocked!", "Unlock", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skin_popup_test
}  // namespace quellon::ui_testing
