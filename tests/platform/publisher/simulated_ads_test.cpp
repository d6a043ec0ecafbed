#include "platform/publisher/simulated_ad_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "platform/publisher/logging_publisher_sdk.h"
#include "support/test_world.h"

namespace simulated_ads_test {

using eng::Vec2;
using eng::platform::LoggingPublisherSdk;
using eng::platform::SimulatedAdView;
using RewardedOutcome = LoggingPublisherSdk::RewardedOutcome;

// One finger, pressed and held until lifted.
class Finger final : public eng::IInputSource {
  public:
    void Poll(std::int64_t, eng::InputFrame& out) override {
        out.touches.swap(pending_);
        pending_.clear();
        out.backPressed = std::exchange(back_, false);
    }
    void Back() { back_ = true; }
    void Down(Vec2 at) { pending_.push_back({0, eng::TouchEventKind::Began, at}); }
    void Up(Vec2 at) { pending_.push_back({0, eng::TouchEventKind::Ended, at}); }

  private:
    std::vector<eng::TouchEvent> pending_;
    bool back_ = false;
};

// The stand-in showing its ads on a reference-size screen, over a game canvas with a button over the
// top half: what a press reaches of the game shows as a click of that button, or below it as the
// game's touch.
class SimulatedAdsTest : public ::testing::Test {
  public:
    explicit SimulatedAdsTest(RewardedOutcome rewarded = RewardedOutcome::Watched)
        : sdk({.rewarded = rewarded, .showsAds = true}) {
        eng::Input::Current().SetScreenSize(1080, 1920);
        world.Engine().GetInput().SetSource(&finger);
        eng::SceneObject& canvas = eng::CreateObject("GameCanvas");
        canvas.AddComponent<eng::ui::Canvas>();
        eng::SceneObject& below = eng::CreateObject("GameButton", &canvas);
        auto* node = below.AddComponent<eng::ui::RectNode>();
        node->size = {1080, 960};
        node->SetWorldPosition(kOnGameButton);
        below.AddComponent<eng::ui::Image>();
        subscriptions.push_back(
            below.AddComponent<eng::ui::Button>()->onClick.Subscribe([this] { ++gameClicks; }));
    }

    static constexpr Vec2 kOnGameButton{540, 1440};
    static constexpr Vec2 kOnNothing{540, 480};

    eng::SceneObject& View() {
        auto* view = world.World().FindFirst<SimulatedAdView>();
        EXPECT_NE(view, nullptr);
        return view->GetObject();
    }
    eng::SceneObject& Part(const char* name) {
        eng::SceneObject* part = View().FindInChildren(name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }
    bool Shown(const char* name) { return Part(name).ActiveInHierarchy(); }
    Vec2 CentreOf(const char* name) {
        return eng::ui::ScreenCentre(*Part(name).GetComponent<eng::ui::RectNode>());
    }
    // Down, one frame held (the game's touch is read then), up.
    void Tap(Vec2 at) {
        finger.Down(at);
        world.Step();
        gameSawTouch = gameSawTouch || eng::Input::Current().Touching();
        finger.Up(at);
        world.Step();
    }
    void Tap(const char* name) { Tap(CentreOf(name)); }
    void WaitRealSeconds(double seconds) { world.Step(static_cast<int>(seconds * 60.0)); }
    void AskForVideo() {
        sdk.ShowRewardedVideo([this](bool watched) { answers.push_back(watched); });
    }

    testsupport::TestWorld world;
    Finger finger;
    LoggingPublisherSdk sdk;
    std::vector<eng::Subscription> subscriptions;
    std::vector<bool> answers;
    int gameClicks = 0;
    bool gameSawTouch = false;
};

struct RewardedPress {
    const char* name;
    float timeScale;
    double wait;
    const char* button;
    bool watched;
};

// The countdown runs on real time: a paused game does not hold the reward back.
const RewardedPress kRewardedPresses[] = {
    {"SkipAtOnce", 1.0f, 0.5, "SkipButton", false},
    {"SkipJustBeforeTheEnd", 1.0f, 4.8, "SkipButton", false},
    {"CollectAtTheEnd", 1.0f, 5.1, "WatchedButton", true},
    {"CollectAtTheEndOfAPausedGame", 0.0f, 5.1, "WatchedButton", true},
};

class SimulatedRewardedVideoTest : public SimulatedAdsTest,
                                   public ::testing::WithParamInterface<RewardedPress> {};

TEST_P(SimulatedRewardedVideoTest, ShowsThePanelAndAnswersThePressLaterOnce) {
    const RewardedPress& press = GetParam();
    eng::Time::SetScale(press.timeScale);
    AskForVideo();
    EXPECT_TRUE(Shown("Rewarded"));
    EXPECT_TRUE(Shown("SkipButton"));
    EXPECT_FALSE(Shown("WatchedButton"));

    WaitRealSeconds(press.wait);
    const bool atTheEnd = press.wait >= SimulatedAdView::kRewardedLength;
    EXPECT_EQ(Shown("WatchedButton"), atTheEnd);
    EXPECT_EQ(Shown("SkipButton"), !atTheEnd);
    EXPECT_TRUE(answers.empty());

    eng::ScopedLogCapture log;
    finger.Down(CentreOf(press.button));
    world.Step();
    finger.Up(CentreOf(press.button));
    world.Step();
    EXPECT_FALSE(Shown("Rewarded"));
    world.Step(3);
    EXPECT_EQ(answers, std::vector<bool>{press.watched});
    EXPECT_TRUE(
        log.Contains(std::string("[PublisherSdk] Rewarded video: ") + (press.watched ? "watched" : "skipped"),
                     eng::LogLevel::Info));
    EXPECT_EQ(gameClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, SimulatedRewardedVideoTest, ::testing::ValuesIn(kRewardedPresses),
                         [](const auto& info) { return std::string(info.param.name); });

// Wherever a full-screen ad is pressed, on its card, its buttons or around them, the game below gets
// neither the click nor the touch; once the ad is gone it gets both again.
TEST_F(SimulatedAdsTest, AFullScreenAdTakesEveryPressFromWhatLiesBelow) {
    for (const bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial);
        if (interstitial)
            sdk.ShowInterstitial();
        else
            AskForVideo();
        for (const Vec2 at : {kOnGameButton, kOnNothing, Vec2{20, 20}, Vec2{1060, 1900}, Vec2{540, 60}})
            Tap(at);
        EXPECT_EQ(gameClicks, 0);
        EXPECT_FALSE(gameSawTouch);
        if (interstitial) {
            WaitRealSeconds(2.1);
            Tap("CloseButton");
        } else {
            Tap("SkipButton");
        }
        EXPECT_FALSE(Shown(interstitial ? "Interstitial" : "Rewarded"));
    }
    Tap(kOnGameButton);
    EXPECT_EQ(gameClicks, 1);
    Tap(kOnNothing);
    EXPECT_TRUE(gameSawTouch);
}

// As on a phone, the back key goes to the full-screen ad, which ignores it; the game gets it again once
// the ad is gone.
TEST_F(SimulatedAdsTest, AFullScreenAdKeepsTheBackKeyFromTheGame) {
    const auto gameSeesBack = [this] {
        finger.Back();
        world.Step();
        return eng::Input::Current().BackPressed();
    };
    sdk.ShowInterstitial();
    EXPECT_FALSE(gameSeesBack());
    EXPECT_TRUE(Shown("Interstitial"));
    WaitRealSeconds(2.1);
    Tap("CloseButton");
    EXPECT_TRUE(gameSeesBack());

    AskForVideo();
    EXPECT_FALSE(gameSeesBack());
    EXPECT_TRUE(Shown("Rewarded"));
    Tap("SkipButton");
    EXPECT_TRUE(gameSeesBack());
}

TEST_F(SimulatedAdsTest, TheInterstitialOffersItsCloseOnlyAfterItsDelayOfRealTime) {
    eng::Time::SetScale(0.0f);
    sdk.ShowInterstitial();
    WaitRealSeconds(1.9);
    EXPECT_FALSE(Shown("CloseButton"));
    // Where the button will be, a press now closes nothing.
    Tap("CloseButton");
    EXPECT_TRUE(Shown("Interstitial"));

    WaitRealSeconds(0.2);
    ASSERT_TRUE(Shown("CloseButton"));
    eng::ScopedLogCapture log;
    Tap("CloseButton");
    EXPECT_FALSE(Shown("Interstitial"));
    EXPECT_TRUE(log.Contains("[PublisherSdk] Interstitial closed", eng::LogLevel::Info));
}

// One full-screen ad at a time: a second request neither replaces nor stacks on the first.
TEST_F(SimulatedAdsTest, AnAdAskedForOverAnotherIsNotShownAndAVideoSoAskedForIsNotWatched) {
    AskForVideo();
    sdk.ShowInterstitial();
    EXPECT_FALSE(Shown("Interstitial"));
    AskForVideo();
    world.Step(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Shown("Rewarded"));
    WaitRealSeconds(5.1);
    Tap("WatchedButton");
    world.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(SimulatedAdsTest, TheBannerStripShowsAlongTheBottomUntilHiddenAndKeepsItsPresses) {
    sdk.ShowBanner();
    ASSERT_TRUE(Shown("Banner"));
    EXPECT_EQ(View().GetScene().Name(), eng::World::kPersistentSceneName);
    const auto corners = Part("Banner").GetComponent<eng::ui::RectNode>()->WorldCorners();
    EXPECT_EQ(corners[0], (Vec2{0, 0}));
    EXPECT_EQ(corners[2], (Vec2{1080, SimulatedAdView::kBannerHeight}));
    Tap({540, 60});
    EXPECT_FALSE(gameSawTouch);
    // Above the strip the game is pressed as before.
    Tap({540, 200});
    EXPECT_TRUE(gameSawTouch);

    sdk.HideBanner();
    EXPECT_FALSE(Shown("Banner"));
    gameSawTouch = false;
    Tap({540, 60});
    EXPECT_TRUE(gameSawTouch);
}

class UnavailableSimulatedAdsTest : public SimulatedAdsTest {
  public:
    UnavailableSimulatedAdsTest() : SimulatedAdsTest(RewardedOutcome::Unavailable) {}
};

// "unavailable" still holds with the ads shown: no panel, and the answer is no.
TEST_F(UnavailableSimulatedAdsTest, AnUnavailableVideoShowsNothingAndIsNotWatched) {
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    AskForVideo();
    world.Step(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(world.World().FindFirst<SimulatedAdView>(), nullptr);
}

// Without showsAds (every headless run) the stand-in puts nothing on the screen.
TEST(LoggingPublisherSdkWithoutAdsTest, ShowsNoAdWhateverItIsAskedFor) {
    testsupport::TestWorld world;
    LoggingPublisherSdk sdk;
    std::vector<bool> answers;
    sdk.ShowBanner();
    sdk.ShowInterstitial();
    sdk.ShowRewardedVideo([&](bool watched) { answers.push_back(watched); });
    world.Step(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(world.World().FindFirst<SimulatedAdView>(), nullptr);
}

}  // namespace simulated_ads_test
