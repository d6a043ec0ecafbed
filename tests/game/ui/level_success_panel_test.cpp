/*
 * Wins a booted level and follows what comes after it on the success panel: the zone pop-up, the
 * skin offer, the claim video, the store and the loading cover. The tests click real buttons and
 * step time past the panel's delays, then check open states, the store's record and the level
 * events log. Control passes from pop-up to pop-up before the next level is created, so most
 * checks are about what must wait for what.
 */
#include "game/ui/level_success_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/events/subscription.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/store_system.h"
#include "game/ui/level_loading_panel.h"
#include "game/ui/skin_unlock_popup.h"
#include "game/ui/store_panel.h"
#include "game/ui/ui_fx_events.h"
#include "game/ui/zone_unlock_popup.h"
#include "result_screens_fixture.h"
#include "support/ads_manager_system_test_access.h"

namespace quellon::ui_testing {
namespace success_panel_test {
namespace {

using ProjectInitializer::AdsManagerSystemTestAccess;

class LevelSuccessPanelTest : public ResultScreensTest {
  protected:
    // Searches the whole log, so a match tells that the event has happened at some time, not when
    // or how often.
    bool Logged(const std::string& event) const {
        return std::find(events.Log().begin(), events.Log().end(), event) != events.Log().end();
    }
    eng::ui::Button& Next() const { return *success->nextLevelButton; }
    eng::ui::Button& Restart() const { return *success->restartButton; }
    float SkinFill() const { return skinPopup->maskImage->FillAmount(); }
    const std::string& SkinPercent() const { return skinPopup->percentHolder->GetText(); }
    // The skin pop-up opened from next, its open animation and fill played out.
    void OpenSkinPopupFromNext() {
        // The waits add up to 2.05 s: 0.1 before the pop-up opens, 1.85 for its animation and
        // fill, and 0.1 to spare.
        Next().Click();
        StepSeconds(0.1 + 0.6 + 0.5 + 0.75 + 0.1);
        ASSERT_TRUE(skinPopup->IsOpen());
    }
};

TEST_F(LevelSuccessPanelTest, TheZonePopupHoldsBothButtonsUntilItIsClosed) {
    // Index 5 is the sixth level, which completes a zone of six, so this win brings up the zone
    // pop-up.
    Boot(5);
    PlayAndWin();
    ASSERT_TRUE(success->IsOpen());
    EXPECT_FALSE(Next().Interactable());
    EXPECT_FALSE(Restart().Interactable());

    StepSeconds(0.9);
    EXPECT_FALSE(zonePopup->IsOpen()) << "it opens as the breakdown ends, 1 s in";
    StepSeconds(0.2);
    EXPECT_TRUE(zonePopup->IsOpen());
    // Next is still not interactable, so this click must have no effect; the 0.7 s leave time for
    // a wrong level change to show in the log.
    Next().Click();
    StepSeconds(0.7);
    EXPECT_FALSE(Logged("OnLevelDestroying(5)"));

    int closeWindowSounds = 0;
    const eng::Subscription sound = UIFxEvents::OnCloseWindow.Subscribe([&] { ++closeWindowSounds; });
    zonePopup->closeButton->Click();
    EXPECT_FALSE(zonePopup->IsOpen());
    EXPECT_TRUE(Next().Interactable());
    EXPECT_TRUE(Restart().Interactable());
    EXPECT_EQ(closeWindowSounds, 1);

    // The same level won again finishes no new zone.
    Restart().Click();
    ASSERT_TRUE(RunUntilCreated(5));
    PlayAndWin();
    StepSeconds(1.5);
    EXPECT_FALSE(zonePopup->IsOpen());
    EXPECT_TRUE(Next().Interactable());
}

TEST_F(LevelSuccessPanelTest, NextAtSixtyPercentFillsFromFortyAndStartsTheNextLevelOnceTappedAway) {
    // Index 2 is the third level and each win adds a fifth of a skin: the fill runs from 2 / 5, 40
    // percent, to 3 / 5, 60 percent. Booting at index 4 in the tests below gives 5 / 5, a full
    // skin.
    Boot(2);
    PlayAndWin();
    Next().Click();
    StepSeconds(0.05);
    EXPECT_FALSE(skinPopup->IsOpen()) << "opens after 0.1 s";
    StepSeconds(0.1);
    ASSERT_TRUE(skinPopup->IsOpen());
    EXPECT_FLOAT_EQ(SkinFill(), 0.4f);
    EXPECT_EQ(SkinPercent(), "40 %");

    StepSeconds(0.6 + 0.5 + 0.75 + 0.1);
    EXPECT_FLOAT_EQ(SkinFill(), 0.6f);
    EXPECT_EQ(SkinPercent(), "60 %");
    EXPECT_TRUE(success->IsOpen());
    EXPECT_FALSE(Logged("OnLevelDestroying(2)")) << "the next level waits for the pop-up";

    // Stands for a tap on the pop-up itself. With the skin not yet full, that tap is what releases
    // the next level.
    skinPopup->OnPointerClick({});
    EXPECT_FALSE(skinPopup->IsOpen());
    EXPECT_FALSE(success->IsOpen());
    EXPECT_TRUE(RunUntilCreated(3));
}

TEST_F(LevelSuccessPanelTest, NextAtAFullSkinWithNoVideoClearsTheOfferAndStartsTheNextLevelAtOnce) {
    Boot(4);
    // Ads are initialised but have no video, so the full skin cannot be claimed and the pop-up is
    // passed over.
    ScriptAds(true, false);
    PlayAndWin();
    ASSERT_TRUE(Store().PartialSkinState().has_value());
    EXPECT_FLOAT_EQ(Store().PartialSkinState()->Perc(), 1.0f);

    Next().Click();
    // Checked with no step in between: the teardown has to begin within the click itself.
    EXPECT_TRUE(Logged("OnLevelDestroying(4)"));
    EXPECT_EQ(Store().Record()->CurrentUnlockSkin(), "");
    EXPECT_FALSE(success->IsOpen());
    // Far beyond the 0.1 s after which the pop-up would open, so a late opening would be caught.
    StepSeconds(1.0);
    EXPECT_FALSE(skinPopup->IsOpen());
}

TEST_F(LevelSuccessPanelTest, AClaimVideoSkippedLosesTheOfferAndLeavesThePopupOpenWithClaimOff) {
    Boot(4);
    ScriptAds(true, true);
    PlayAndWin();
    // Copied before the claim, as the offer is emptied by it and the name could no longer be read
    // from there.
    const std::string skin = Store().PartialSkinState()->Name();
    OpenSkinPopupFromNext();
    EXPECT_EQ(skinPopup->messageDisplay->GetText(), "New Skin Unlocked!");
    EXPECT_EQ(SkinPercent(), "100 %");

    skinPopup->claimButton->Click();
    ASSERT_TRUE(AdsManagerSystemTestAccess::IsRewardedVideoShowing(Ads()));
    AdsManagerSystemTestAccess::EndRewardedVideo(Ads(), false);

    EXPECT_TRUE(Store().IsLocked(skin));
    EXPECT_EQ(Store().Record()->CurrentUnlockSkin(), "");
    EXPECT_TRUE(skinPopup->IsOpen());
    EXPECT_FALSE(skinPopup->claimButton->Interactable());
    // The lost offer alone must not move the game on; the next level comes once the pop-up is
    // closed below.
    StepSeconds(0.5);
    EXPECT_FALSE(Logged("OnLevelDestroying(4)"));

    skinPopup->closeButton->Click();
    EXPECT_TRUE(RunUntilCreated(5));
}

TEST_F(LevelSuccessPanelTest, AClaimVideoWatchedUnlocksTheSkinAndOpensTheStoreOnTheNextLevel) {
    Boot(4);
    ScriptAds(true, true);
    PlayAndWin();
    const std::string skin = Store().PartialSkinState()->Name();
    OpenSkinPopupFromNext();
    std::vector<bool> storeStates;
    const eng::Subscription states = Vantrel::UI::StorePanel::OnStorePanelStateUpdated.Subscribe(
        [&](bool open) { storeStates.push_back(open); });

    skinPopup->claimButton->Click();
    AdsManagerSystemTestAccess::EndRewardedVideo(Ads(), true);

    EXPECT_FALSE(Store().IsLocked(skin));
    EXPECT_FALSE(skinPopup->IsOpen());
    // Unlocking closes the pop-up at once, but the store stays shut until the next level exists
    // and one more step has run.
    EXPECT_FALSE(store->IsOpen());
    ASSERT_TRUE(RunUntilCreated(5));
    world.Step();
    EXPECT_TRUE(store->IsOpen());
    // Exactly one state update is allowed: the store opens once and is not closed or opened again
    // on the way.
    EXPECT_THAT(storeStates, ::testing::ElementsAre(true));
}

TEST_F(LevelSuccessPanelTest, RestartReplaysTheLevelJustWon) {
    Boot(1);
    PlayAndWin();
    // Winning index 1 has already stored 2 as the level to play, so a restart must put the stored
    // index back before the level is created again.
    ASSERT_EQ(StoredIndex(), 2);

    Restart().Click();
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_FALSE(success->IsOpen());
    EXPECT_TRUE(RunUntilCreated(1));
}

TEST_F(LevelSuccessPanelTest, TheLoadingCoverShowsOverEverythingFromTeardownUntilTheNextLevelIsCreated) {
    Boot(4);
    PlayAndWin();
    Next().Click();
    ASSERT_TRUE(loading->IsOpen());
    const eng::Transform& cover = loading->GetObject().GetTransform();
    // The last sibling index is ChildCount() - 1; anything added behind the cover in that list
    // would end up in front of it.
    EXPECT_EQ(cover.SiblingIndex(), cover.Parent()->ChildCount() - 1);

    ASSERT_TRUE(RunUntilCreated(5));
    EXPECT_FALSE(loading->IsOpen());
}

}  // namespace
}  // namespace success_panel_test
}  // namespace quellon::ui_testing
