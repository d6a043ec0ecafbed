#include "game/ui/store_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/subscription.h"
#include "engine/ui/button.h"
#include "game/store/store_system.h"
#include "result_screens_fixture.h"

namespace quellon::ui_testing {
namespace store_panel_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantrel::UI::StorePanel;

// The back key reaches the top window panel, which acts as its close button.
enum class CloseBy { CloseButton, BackKey };

class StorePanelTest : public ResultScreensTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(StorePanelTest, OpensWithTheStoreAndClosesItThroughItsCloseButtonOrTheBackKey) {
    Boot(0);
    std::vector<bool> states;
    const eng::Subscription recorded =
        StorePanel::OnStorePanelStateUpdated.Subscribe([&](bool open) { states.push_back(open); });

    Store().OpenStore();
    ASSERT_TRUE(store->IsOpen());
    ASSERT_THAT(window.stack, ElementsAre(store));
    EXPECT_THAT(states, ElementsAre(true));

    if (GetParam() == CloseBy::CloseButton)
        store->closeButton->Click();
    else
        window.stack.back()->OnBackButtonPressed();
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(Store().IsStoreOpen());
    EXPECT_THAT(states, ElementsAre(true, false));
    EXPECT_THAT(window.stack, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Closing, StorePanelTest, ::testing::Values(CloseBy::CloseButton, CloseBy::BackKey),
                         [](const auto& info) {
                             return std::string(info.param == CloseBy::CloseButton ? "CloseButton"
                                                                                   : "BackKey");
                         });

}  // namespace
}  // namespace store_panel_test
}  // namespace quellon::ui_testing
