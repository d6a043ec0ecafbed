/*
 * Checks that overlapping delayed opens end in a single opening, and that a clean-up hides the
 * pop-up silently where a close notifies. Both tests count events through subscriptions held by
 * the fixture, and time moves only when they step it.
 */
#include "game/ui/popup_panel.h"

#include <gtest/gtest.h>

#include "engine/events/subscription.h"
#include "game/ui/ui_fx_events.h"
#include "game/ui/zone_unlock_popup.h"
#include "popup_fixture.h"

namespace quellon::ui_testing {
namespace popup_panel_test {
namespace {

class PopupPanelTest : public PopupTest {
  protected:
    // The member initialisers have already made the pop-up, so its closed event can be subscribed
    // to here.
    PopupPanelTest() {
        openings = UIFxEvents::OnOpenPopup.Subscribe([this] { ++opened; });
        closings = popup.OnPanelClosed.Subscribe([this] { ++closed; });
    }

    ZoneUnlockPopup& popup = Make<ZoneUnlockPopup>("ZoneUnlockPopup");
    int opened = 0;
    int closed = 0;
    eng::Subscription openings;
    eng::Subscription closings;
};

TEST_F(PopupPanelTest, TwoPendingOpensOpenItOnceWhenTheEarlierTimerFires) {
    popup.Open(0.5f);
    popup.Open(0.1f);
    // Three frames make 0.06 s, short of the 0.1 s timer. The next five reach 0.16 s, past it but
    // before 0.5 s.
    StepSeconds(0.06);
    EXPECT_FALSE(popup.IsOpen());

    StepSeconds(0.1);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.GetObject().ActiveInHierarchy());
    EXPECT_EQ(opened, 1);
    // Fifty more frames reach 1.16 s, so the 0.5 s timer has run out too.
    StepSeconds(1.0);
    EXPECT_EQ(opened, 1) << "the later timer finds it open";
}

TEST_F(PopupPanelTest, CleanUpHidesAnOpenPopupAtOnceWithoutTheClosedEvent) {
    popup.Open(0.0f);
    StepSeconds(1.0);
    ASSERT_TRUE(popup.IsOpen());
    int clicks = 0;
    const eng::Subscription click = UIFxEvents::OnButtonClicked.Subscribe([&] { ++clicks; });

    popup.CleanUp();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(popup.GetObject().ActiveSelf());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(clicks, 0);

    // Whereas a close tells its listeners.
    popup.Open(0.0f);
    StepSeconds(1.0);
    popup.Close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace popup_panel_test
}  // namespace quellon::ui_testing
