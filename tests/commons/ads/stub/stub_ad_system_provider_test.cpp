/*
 * Runs the ad framework on the stub provider and moves time by hand, so connecting, loading and
 * showing happen at known moments. Events reach the recording listener's log, while the stub's
 * canvas and its parts tell what is on screen. Tests usually step the clock, take the log, press a
 * button of the view and take the log again. Delays are checked by stepping to just before and
 * just after the moment they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "commons/ads/ad_system_base.h"
#include "commons/ads/stub/stub_ad_system_provider.h"
#include "commons/ads/stub/stub_ad_system_view.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "tests/commons/ads/ad_recorder.h"
#include "tests/commons/timer/timer_fixture.h"

namespace quellon::Commons::Advertisements::EditorStub {
namespace {

using Fakes::Log;
using PanelType = StubAdSystemView::PanelType;

// Hands the stub provider to the framework through the base's hook, and keeps it public so that
// tests can reach its view and unit ID.
class StubAdSystem final : public AdSystemBase {
  public:
    StubAdSystemProvider provider;

  protected:
    Common::AdSystemProviderBase& GetAdSystemProvider() override { return provider; }
};

// The framework on the stub under the manual clock. Start runs it until both ad kinds are loaded.
class StubAdSystemTest : public Utility::Timer::TimerTest {
  protected:
    // The listener joins before Initialize is called, so it also hears the initialization event.
    StubAdSystemTest() { system.Listeners().Add(listener); }

    void Start() {
        system.Initialize();
        // Connecting takes 5 s and the first loads 2 s more, so 7.1 s is just past both. The
        // events up to then are cleared, and a test starts with an empty log.
        StepSeconds(7.1);
        log.clear();
    }
    // Returns the log and leaves it empty, so each check covers only the events since the last
    // one.
    Log Take() { return std::exchange(log, {}); }
    StubAdSystemView& View() { return system.provider.View(); }
    eng::ui::Canvas& Canvas() { return *View().GetObject().GetComponent<eng::ui::Canvas>(); }
    static void Press(eng::SceneObject* button) { button->GetComponent<eng::ui::Button>()->Click(); }
    // Which parts show: rewarded, interstitial, banner; all hidden while the canvas is off.
    std::string Showing() {
        if (!Canvas().Enabled()) return "none";
        const StubAdSystemView::Parts& parts = View().GetParts();
        std::string shown;
        if (parts.rewarded->ActiveSelf()) shown += "rewarded ";
        if (parts.interstitial->ActiveSelf()) shown += "interstitial ";
        if (parts.banner->ActiveSelf()) shown += "banner ";
        // Every part adds a trailing space, which is cut here: "rewarded " becomes "rewarded". An
        // enabled canvas with no active part also counts as "none".
        return shown.empty() ? "none" : shown.substr(0, shown.size() - 1);
    }

    // The order matters: the listener writes to the log and the system is given the listener, so
    // the system must be destroyed first and the log last.
    Log log;
    Fakes::RecordingListener listener{log, "listener"};
    StubAdSystem system;
};

TEST_F(StubAdSystemTest, ConnectsAfter5SecondsThenLoadsBothKinds2SecondsLater) {
    system.Initialize();
    EXPECT_EQ(system.provider.AdUnitIDs().UnitID(), "TestAdUnit");
    EXPECT_EQ(View().GetObject().Name(), "[Advertisement Stub]");
    EXPECT_EQ(Canvas().sortOrder, 32766);
    EXPECT_EQ(Canvas().matchWidthOrHeight, 1.0f);
    EXPECT_EQ(Showing(), "none");

    // The steps close in on the 5 s mark from both sides: nothing at 4.9 s, connected at 5.1 s.
    StepSeconds(4.9);
    EXPECT_EQ(Take(), Log{});
    StepSeconds(0.2);
    EXPECT_TRUE(system.IsConnected());
    EXPECT_EQ(Take(), (Log{"listener Initialization Success"}));
    // This makes 6.9 s, just short of the 2 s load that began at 5 s. The next step reaches 7.1 s.
    StepSeconds(1.8);
    EXPECT_FALSE(system.RewardedVideo().IsAvailable());
    StepSeconds(0.2);

    // Two loads of one length end in one pass, the later request first.
    EXPECT_EQ(Take(), (Log{"listener RewardedBuffer Loaded", "listener InterstitialBuffer Loaded"}));
    EXPECT_TRUE(system.RewardedVideo().IsAvailable());
    EXPECT_TRUE(system.Interstitial().IsAvailable());
}

// The button is a pointer to member because the cases are built before any view exists. The test
// applies it to the parts of the view it finds at run time.
struct RewardedEndCase {
    const char* name;
    eng::SceneObject* StubAdSystemView::Parts::*button;
    Log expected;
};

class StubRewardedEnd : public StubAdSystemTest, public testing::WithParamInterface<RewardedEndCase> {};

// Only the watched video gives the reward, and it does so before the busy state ends. A timeout
// ends in Failed where the other two end in Closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, StubRewardedEnd,
    testing::Values(RewardedEndCase{"Watched",
                                    &StubAdSystemView::Parts::rewardedWatched,
                                    {"listener Reward Test Reward 5.1", "listener Busy false",
                                     "listener RewardedDisplay Closed"}},
                    RewardedEndCase{"Skipped",
                                    &StubAdSystemView::Parts::rewardedSkipped,
                                    {"listener Busy false", "listener RewardedDisplay Closed"}},
                    RewardedEndCase{"Timeout",
                                    &StubAdSystemView::Parts::rewardedTimeout,
                                    {"listener Busy false", "listener RewardedDisplay Failed"}}),
    [](const testing::TestParamInfo<RewardedEndCase>& info) { return info.param.name; });

TEST_P(StubRewardedEnd, ThePressedButtonEndsTheVideoThenItLoadsAgain) {
    Start();
    system.RewardedVideo().Show();
    EXPECT_EQ(Take(), (Log{"listener Busy true"}));
    // The system is busy from the call to Show, but the video appears only between 0.4 and 0.6 s
    // later.
    StepSeconds(0.4);
    EXPECT_EQ(Showing(), "none");
    StepSeconds(0.2);
    EXPECT_EQ(Take(), (Log{"listener RewardedDisplay Shown"}));
    EXPECT_EQ(Showing(), "rewarded");
    EXPECT_FALSE(system.RewardedVideo().IsAvailable());

    // The .* operator binds after the calls and dots on both sides, so this picks the case's
    // button out of the current view's parts.
    Press(View().GetParts().*GetParam().button);

    EXPECT_EQ(Take(), GetParam().expected);
    EXPECT_EQ(Showing(), "none");
    // No load is asked for here: the end of the video starts the next one, which again takes 2 s.
    StepSeconds(2.1);
    EXPECT_EQ(Take(), (Log{"listener RewardedBuffer Loaded"}));
    EXPECT_TRUE(system.RewardedVideo().IsAvailable());
}

TEST_F(StubAdSystemTest, EitherInterstitialButtonDismissesIt) {
    Start();
    // The second round needs the first to have loaded a new ad, since the one just shown is used
    // up.
    for (auto button :
         {&StubAdSystemView::Parts::interstitialWatched, &StubAdSystemView::Parts::interstitialSkipped}) {
        system.Interstitial().Show();
        StepSeconds(0.6);
        // Unlike the rewarded video, an interstitial sends no busy events.
        EXPECT_EQ(Take(), (Log{"listener InterstitialInteraction Shown"}));
        EXPECT_EQ(Showing(), "interstitial");

        Press(View().GetParts().*button);

        EXPECT_EQ(Take(), (Log{"listener InterstitialInteraction Dismissed"}));
        EXPECT_EQ(Showing(), "none");
        EXPECT_FALSE(system.Interstitial().IsAvailable());
        StepSeconds(2.1);
        EXPECT_EQ(Take(), (Log{"listener InterstitialBuffer Loaded"}));
    }
}

TEST_F(StubAdSystemTest, TheBannerShowsAfter1SecondAloneAndHides) {
    Start();
    // Nothing is loaded ahead for a banner: this one call loads it and shows it, here between 0.9
    // and 1.1 s later.
    system.Banner().LoadAndShowBanner(BannerPositionType::TopCenter);
    StepSeconds(0.9);
    EXPECT_FALSE(system.Banner().IsShown());
    StepSeconds(0.2);

    EXPECT_EQ(Take(), (Log{"listener BannerBuffer Loaded"}));
    EXPECT_TRUE(system.Banner().IsShown());
    EXPECT_EQ(Showing(), "banner");

    system.Banner().HideBanner();
    EXPECT_FALSE(system.Banner().IsShown());
    EXPECT_EQ(Showing(), "none");
}

// The view lives in whichever scene was active when it last showed, and goes when that scene does.
TEST_F(StubAdSystemTest, AViewGoneWithItsSceneIsMadeAgainForTheNextAd) {
    Start();
    eng::World::Current().Destroy(View().GetObject());
    // The step lets the destruction take effect before the next ad is asked for.
    Step();

    system.RewardedVideo().Show();
    StepSeconds(0.6);

    EXPECT_EQ(View().GetObject().Name(), "[Advertisement Stub]");
    EXPECT_EQ(Showing(), "rewarded");
    Press(View().GetParts().rewardedSkipped);
    // The log was last emptied in Start, so this covers the whole run: losing the view added no
    // event and upset none.
    EXPECT_EQ(Take(), (Log{"listener Busy true", "listener RewardedDisplay Shown", "listener Busy false",
                           "listener RewardedDisplay Closed"}));
}

}  // namespace
}  // namespace quellon::Commons::Advertisements::EditorStub
