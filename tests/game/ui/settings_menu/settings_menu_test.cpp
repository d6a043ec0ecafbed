/*
 * Tests the settings pop-up on a running game, first alone on its canvas and then over the home
 * panel. The first group creates the canvas itself and checks that toggles agree with the stored
 * settings, that the consent entry follows the publisher SDK's answer, and how the debugger clicks
 * and fades behave. The second group opens the pop-up with a tap on the home panel's button and
 * checks what taps and the back key reach. A fake SDK logs the calls made to it, and tests clear
 * that log before the action they examine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../booted_game.h"
#include "../shipped_game.h"
#include "commons/audio/audio_system.h"
#include "commons/levels/level_events.h"
#include "engine/events/subscription.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "game/services/selective_haptic_trigger.h"
#include "game/ui/home_panel.h"
#include "game/ui/settings_menu/debugger_button.h"
#include "game/ui/settings_menu/haptic_toggle.h"
#include "game/ui/settings_menu/list_sub_element.h"
#include "game/ui/settings_menu/pop_up_settings.h"
#include "game/ui/settings_menu/settings_button.h"
#include "game/ui/settings_menu/sound_toggle.h"
#include "game/ui/settings_menu/withdraw_consent_button.h"
#include "game/ui/sfx_mute_control_button.h"
#include "game/ui/window.h"
#include "platform/settings/stored_settings.h"
#include "support/fake_publisher_sdk.h"

namespace quellon::ui_testing {
namespace {

using Commons::Audio::AudioSystem;
using Sorrel::Visual::UI::DebuggerButton;
using Sorrel::Visual::UI::HapticToggle;
using Sorrel::Visual::UI::PopUpSettings;
using Sorrel::Visual::UI::SoundToggle;
using Sorrel::Visual::UI::WithdrawConsentButton;

// A player's tap on a toggle: flips it only while the pop-up lets it.
void Switch(eng::ui::Toggle& toggle) {
    toggle.OnPointerDown({});
    toggle.OnPointerClick({});
}

// Usable only while a settings canvas exists, since the instance is null once the canvas has been
// destroyed.
PopUpSettings& PopUp() {
    return *PopUpSettings::Instance();
}

// Returns the toggle on the same object as the T component, so T must be somewhere under the
// pop-up and share its object with a toggle.
template <class T>
eng::ui::Toggle& ToggleOf() {
    return *PopUp()
                .GetObject()
                .GetComponentInChildren<T>(true)
                ->GetObject()
                .template GetComponent<eng::ui::Toggle>();
}

// The shipped settings canvas on a game whose Main scene (with the audio system) has loaded.
class SettingsPopUpTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a created
    // level and an audio system.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLevelCreated());
        ASSERT_NE(AudioSystem::Instance(), nullptr);
    }
    eng::SceneObject& MakeCanvas() { return game.Instantiate("UI/SettingsCanvas"); }
    // Hidden and shown again, each fade run to its end.
    void Reopen() {
        PopUp().Hide();
        game.world.Step(20);
        PopUp().Show();
        game.world.Step(20);
    }

    // Declared before the game, so the fake is in place when the game is constructed and outlives
    // it.
    testsupport::FakePublisherSdk sdk;
    ShippedGame game;
};

// The members are functions because the cases are built before any game runs; the systems and
// toggles they reach exist only once the test is under way.
struct SwitchCase {
    const char* name;
    // Switches the setting off outside the pop-up.
    std::function<void()> turnOff;
    std::function<bool()> isOn;
    std::function<eng::ui::Toggle&()> toggle;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsSwitchTest : public SettingsPopUpTest, public ::testing::WithParamInterface<SwitchCase> {};

// Showing the state raises the toggle's change as well; that echo must not flip the setting back.
TEST_P(SettingsSwitchTest, ASettingOffShowsOffUnchangedAndOneSwitchTurnsItOn) {
    const SwitchCase& c = GetParam();
    // Switched off before the canvas is made, so the toggle has to pick up the state when it
    // starts. The call flips the setting and does not set it, hence the check that it really ended
    // up off.
    c.turnOff();
    ASSERT_FALSE(c.isOn());
    MakeCanvas();
    game.world.Step();
    eng::ui::Toggle& toggle = c.toggle();

    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(c.isOn()) << "opening changed the setting";

    // A single tap must be enough. Had showing the state already flipped the setting, this tap
    // would leave the toggle and the setting in disagreement.
    Switch(toggle);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(c.isOn());
    // Showing the pop-up again refreshes the toggle, a second occasion on which the echo could
    // flip the setting.
    Reopen();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(c.isOn()) << "switched back by the refresh";
    EXPECT_EQ(game.Escaped(), "");
}

// Both underlying states mean off when true, muted or disabled, so each isOn negates them.
INSTANTIATE_TEST_SUITE_P(
    Toggles, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"Sound", [] { AudioSystem::ToggleSfxState(); },
                                 [] { return !AudioSystem::GetSfxMuteState(); },
                                 []() -> eng::ui::Toggle& { return ToggleOf<SoundToggle>(); }},
                      SwitchCase{"Haptics", [] { SelectiveHapticTrigger::Instance()->ToggleHaptic(); },
                                 [] { return !SelectiveHapticTrigger::Instance()->HapticDisable(); },
                                 []() -> eng::ui::Toggle& { return ToggleOf<HapticToggle>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPopUpTest, SwitchingHapticsOffStoresTheChoiceAndReopeningShowsItOff) {
    MakeCanvas();
    game.world.Step();
    eng::ui::Toggle& toggle = ToggleOf<HapticToggle>();
    ASSERT_TRUE(toggle.IsOn());

    Switch(toggle);
    // The stored value is 1 for disabled, and a missing key reads as 0. It is read again after
    // reopening to show that the refresh does not write the opposite choice back.
    EXPECT_EQ(
        eng::platform::StoredSettings::Instance().GetInt(SelectiveHapticTrigger::HAPTIC_DISABLED_KEY, 0), 1);
    EXPECT_TRUE(SelectiveHapticTrigger::Instance()->HapticDisable());
    Reopen();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(
        eng::platform::StoredSettings::Instance().GetInt(SelectiveHapticTrigger::HAPTIC_DISABLED_KEY, 0), 1);
}

class ConsentEntryTest : public SettingsPopUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentEntryTest, TheConsentEntryShowsExactlyWherePrivacyRegulationApplies) {
    // Set before the canvas is made, because the question goes to the SDK during instantiation.
    // The step further down lets the answer reach the entry.
    sdk.privacyRegulationApplicable = GetParam();
    MakeCanvas();
    const WithdrawConsentButton& consent =
        *PopUp().GetObject().GetComponentInChildren<WithdrawConsentButton>(true);
    game.world.Step();

    // The answer must show at three levels: the entry's own state, the list element that holds it,
    // and the button, which also depends on its parents being active.
    EXPECT_EQ(consent.IsActive(), GetParam());
    EXPECT_EQ(consent.m_SubElement->GetObject().ActiveSelf(), GetParam());
    EXPECT_EQ(consent.m_Button->GetObject().ActiveInHierarchy(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Regulation, ConsentEntryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Applies" : "DoesNotApply"; });

TEST_F(SettingsPopUpTest, TheConsentButtonOpensThePrivacySettingsAndHidesThePopUp) {
    sdk.privacyRegulationApplicable = true;
    MakeCanvas();
    game.world.Step();
    // Drops the earlier calls, including the regulation query, so that the click accounts for the
    // whole log.
    sdk.Clear();

    PopUp().GetObject().GetComponentInChildren<WithdrawConsentButton>()->m_Button->Click();
    EXPECT_EQ(sdk.Operations(), std::vector<std::string>{"ShowPrivacySettings"});
    EXPECT_FALSE(PopUp().IsShown());
}

TEST_F(SettingsPopUpTest, AConsentAnswerArrivingAfterThePopUpIsGoneIsDropped) {
    sdk.privacyRegulationApplicable = true;
    sdk.Clear();
    eng::SceneObject& canvas = MakeCanvas();
    // Proves that the question has been asked and is still open when the canvas is destroyed. No
    // step has run since, so the answer can arrive only during the steps after the destruction.
    ASSERT_EQ(sdk.Operations(), std::vector<std::string>{"IsPrivacyRegulationApplicable"});
    eng::Destroy(canvas);
    game.world.Step(3);

    EXPECT_EQ(PopUpSettings::Instance(), nullptr);
    EXPECT_EQ(game.Escaped(), "");
}

// The count goes on across closings: the sixth click in all opens the debugger, and every later one.
TEST_F(SettingsPopUpTest, TheDebuggerOpensFromTheSixthClickOnAndTheCountIsNeverReset) {
    MakeCanvas();
    game.world.Step();
    eng::ui::Button& item = *PopUp()
                                 .GetObject()
                                 .GetComponentInChildren<DebuggerButton>()
                                 ->GetObject()
                                 .GetComponent<eng::ui::Button>();
    // The log is not cleared again, so the debugger counts below are running totals.
    sdk.Clear();

    // The totals after each row are 3, 5, 6 and 7 clicks. Five open nothing, the sixth opens the
    // debugger once and the seventh a second time, although the pop-up was closed and shown again
    // in between.
    const struct {
        int clicks;
        bool reopenFirst;
        int debuggers;
    } steps[] = {{3, false, 0}, {2, true, 0}, {1, true, 1}, {1, true, 2}};
    int total = 0;
    for (const auto& s : steps) {
        // The last row needs this to show the pop-up again, since the sixth click has closed it.
        // In the rows before, it tests that the count survives a closing.
        if (s.reopenFirst) Reopen();
        for (int i = 0; i < s.clicks; ++i)
            item.Click();
        total += s.clicks;
        SCOPED_TRACE(total);
        int debuggers = 0;
        for (const std::string& op : sdk.Operations())
            debuggers += op == "ShowConsentDebugger";
        EXPECT_EQ(debuggers, s.debuggers);
        EXPECT_EQ(PopUp().IsShown(), s.debuggers == 0) << "the debugger closes the pop-up";
    }
}

// Show and hide run on real time: a paused game fades too, in 0.2 s.
TEST_F(SettingsPopUpTest, ItFadesInAndOutOverAFifthOfARealSecondWithTheGamePaused) {
    MakeCanvas();
    game.world.Step();
    // Starts the fade-in from a fully hidden pop-up, without waiting for a fade-out.
    PopUp().HideAtOnce();
    const eng::ui::CanvasGroup& group = *PopUp().GetObject().GetComponent<eng::ui::CanvasGroup>();
    eng::Time::SetScale(0.0f);
    const double frame = 0.02;

    PopUp().Show();
    // Five frames of 0.02 s are 0.1 s, about halfway. Four more make 0.18 s, just short of the
    // end, and two more make 0.22 s, just past it.
    game.world.Step(5, frame);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    game.world.Step(4, frame);
    EXPECT_LT(group.alpha, 1.0f) << "done before 0.2 s";
    game.world.Step(2, frame);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    PopUp().Hide();
    // The fade-out is bracketed in the same way, at 0.18 s and 0.22 s. The object has to stay
    // active until the fade is over, or the player would not see it.
    game.world.Step(9, frame);
    EXPECT_TRUE(PopUp().GetObject().ActiveSelf()) << "hidden before 0.2 s";
    EXPECT_GT(group.alpha, 0.0f);
    game.world.Step(2, frame);
    EXPECT_FALSE(PopUp().GetObject().ActiveSelf());
    // The time scale is global and must be restored for later tests. The checks above are EXPECTs,
    // which do not leave the test on failure; an ASSERT among them could skip this line.
    eng::Time::SetScale(1.0f);
}

// The pop-up as the player meets it: from the home panel's button, over every panel.
class SettingsOverHomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilHomeShows());
        home = game.Window().homePanel->GetObject().GetComponent<ProjectInitializer::UI::HomePanel>();
        settingsButton = home->GetObject().GetComponentInChildren<Sorrel::Visual::UI::SettingsButton>();
        ASSERT_NE(settingsButton, nullptr);
        ASSERT_NE(PopUpSettings::Instance(), nullptr) << "made hidden on the button's first frame";
        ASSERT_FALSE(PopUpSettings::Instance()->GetObject().ActiveSelf());
        // The pop-up is opened by a real tap and given 20 steps to finish showing, so each test
        // starts with it fully over the home panel.
        game.Tap(settingsButton->GetObject());
        game.world.Step(20);
        ASSERT_TRUE(PopUpSettings::Instance()->IsShown());
    }
    // A tap at a point of the screen, in pixels.
    void TapAt(eng::Vec2 at) {
        // Each touch is scheduled for the coming frame and the step then runs that frame. Press
        // and release fall in separate frames under the same finger id, so they form one tap.
        game.input.AddTouch(eng::Time::FrameCount() + 1, {0, eng::TouchEventKind::Began, at});
        game.world.Step();
        game.input.AddTouch(eng::Time::FrameCount() + 1, {0, eng::TouchEventKind::Ended, at});
        game.world.Step();
    }
    // Checks both the panel's own state and the hierarchy, since an open panel could still be
    // hidden by an inactive parent.
    bool HomeShows() const { return home->IsOpen() && home->GetObject().ActiveInHierarchy(); }

    BootedGame game;
    ProjectInitializer::UI::HomePanel* home = nullptr;
    Sorrel::Visual::UI::SettingsButton* settingsButton = nullptr;
    int levelsStarted = 0;
    // Declared last, so the subscription is dropped before the counter and the game it observes.
    eng::Subscription starts =
        Commons::Levels::LevelEvents::OnLevelStarted.Subscribe([this](int) { ++levelsStarted; });
};

TEST_F(SettingsOverHomeTest, ATapOnThePopUpsBackgroundDoesNotStartTheLevel) {
    TapAt({20.0f, 20.0f});
    TapAt({20.0f, 1000.0f});
    // A few more frames give a wrongly started level time to show up in the counter.
    game.world.Step(5);

    EXPECT_EQ(levelsStarted, 0);
    EXPECT_TRUE(PopUpSettings::Instance()->IsShown());
    EXPECT_TRUE(HomeShows());
    EXPECT_EQ(game.Escaped(), "");
}

TEST_F(SettingsOverHomeTest, BackClosesThePopUpBeforeAnyPanel) {
    // One press must be used up by the pop-up: it fades out and becomes inactive while the home
    // panel stays open and no level starts.
    game.PressBack();
    game.world.Step(20);

    EXPECT_FALSE(PopUpSettings::Instance()->IsShown());
    EXPECT_FALSE(PopUpSettings::Instance()->GetObject().ActiveSelf());
    EXPECT_TRUE(HomeShows());
    EXPECT_EQ(levelsStarted, 0);
    EXPECT_EQ(game.Escaped(), "");
}

TEST_F(SettingsOverHomeTest, TheHomeMuteButtonShowsTheMuteMadeInThePopUpOnceItHides) {
    const auto& mute =
        *home->GetObject().GetComponentInChildren<ProjectInitializer::UI::SfxMuteControlButton>();
    // The button has to show sound on at first, otherwise the change checked at the end would
    // prove nothing.
    ASSERT_TRUE(mute.onImage->ActiveSelf());
    game.Tap(PopUpSettings::Instance()->GetObject().GetComponentInChildren<SoundToggle>()->GetObject());
    ASSERT_TRUE(AudioSystem::GetSfxMuteState());

    game.PressBack();
    // No further steps are run after the back press, so the images must have changed by the time
    // it returns.
    EXPECT_TRUE(mute.offImage->ActiveSelf());
    EXPECT_FALSE(mute.onImage->ActiveSelf());
    EXPECT_EQ(game.Escaped(), "");
}

}  // namespace
}  // namespace quellon::ui_testing
