/*
 * Runs the breakdown panel through its timed reveal and checks when each line is announced, what
 * the rows show and what tearing the panel down leaves behind. The fixture puts the currency
 * tracker in a known state; RunSetup then listens for announced slots, sets the panel up and steps
 * the clock while it records slot and time. The mission state decides whether a multiplier row
 * appears, so a test sets it before RunSetup.
 */
#include "game/ui/currency_counter_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/services/selective_haptic_trigger.h"
#include "game/ui/currency_counter_element.h"
#include "game/ui/ui_fx_events.h"
#include "support/mission_fixture.h"
#include "support/recording_haptics.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace quellon::ui_testing {
namespace {

using DataType = CurrencyTrackerSystem::DataType;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A breakdown panel in code with the shipped row template, on a clock stepped 1/100 s at a time.
class CurrencyCounterPanelTest : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.01;

    CurrencyCounterPanelTest() {
        SelectiveHapticTrigger::Instance()->Setup({});
        panel = eng::CreateObject("Breakdown").AddComponent<CurrencyCounterPanel>();
        panel->currencyCounterElementPrefab =
            content.Catalogue().Load<eng::Template>("UI/CurrencyCounterRow");
        CurrencyTrackerSystem& tracker = *Vantrel::Init::GameSystems::CurrencyTrackerSystem();
        // The reset comes first, so the two flags are written after it and stand when a panel is
        // set up.
        tracker.ResetTracker();
        tracker.levelCompleted = true;
        tracker.scoredLongShot = true;
    }

    struct Reveal {
        int slot;
        double at;  // seconds after the set-up
    };

    // The slots announced over the next two seconds, with when.
    std::vector<Reveal> RunSetup() {
        std::vector<Reveal> reveals;
        const double start = eng::Time::GameTime();
        // Subscribed before SetupPanel, so the first line, due at time 0, cannot be missed. The
        // lambda refers to the local vector, and the subscription ends with this call.
        const eng::Subscription recording =
            UIFxEvents::OnStarSlotChecked.Subscribe([&reveals, start](int slot, bool) {
                reveals.push_back({slot, eng::Time::GameTime() - start});
            });
        panel->SetupPanel();
        // The level's frame plays the queued haptics; the result screens show over the ended level.
        for (int frame = 0; frame < 200; ++frame) {
            // 200 steps of 0.01 s make 2 s. The longest case announces its last slot at about 0.6
            // s, so a surplus announcement after it would be recorded as well.
            world.Step(1, kStep);
            SelectiveHapticTrigger::Instance()->UpdateFrame();
        }
        return reveals;
    }

    // Members are built in this order before the constructor body runs, and that body loads from
    // the content and creates an object.
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    testsupport::RecordingHaptics haptics;
    CurrencyCounterPanel* panel = nullptr;
};

TEST_F(CurrencyCounterPanelTest, EachLineButTheSpacerTakesItsShareOfTheSetupTime) {
    const struct {
        const char* name;
        bool missionComplete;
        std::vector<DataType> lines;
        // Row indices that must be announced, in order. The spacer's index is left out: 2 of the
        // four rows, 3 of the five.
        std::vector<int> slots;
        // Seconds from one announced line to the next. Both cases spread one second over all rows,
        // the spacer included: 1 / 4 = 0.25 and 1 / 5 = 0.2.
        double pause;
        int missionUpdates;
    } cases[] = {
        {"four lines",
         false,
         {DataType::Currency, DataType::Currency, DataType::Dummy, DataType::Total},
         {0, 1, 3},
         0.25,
         0},
        {"with the mission multiplier",
         true,
         {DataType::Currency, DataType::Currency, DataType::MissionMultiplier, DataType::Dummy,
          DataType::Total},
         {0, 1, 2, 4},
         0.2,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::GiveEveryLevelAMission(c.missionComplete);
        // Both cases share one panel and one recorder, so rows and pulses of the case before must
        // go first. On the first pass the panel has no rows yet.
        panel->CleanUp();
        haptics.Clear();
        int missionUpdates = 0;
        const eng::Subscription counting =
            UIFxEvents::OnMissionStatusUpdate.Subscribe([&missionUpdates](bool complete) {
                EXPECT_TRUE(complete);
                ++missionUpdates;
            });

        const std::vector<Reveal> reveals = RunSetup();

        // The spacer counts as a row although it is never announced. Only the number of lines is
        // compared; a mismatch stops the test before back() is used below.
        ASSERT_EQ(panel->Elements().size(), c.lines.size());
        std::vector<int> slots;
        for (std::size_t i = 0; i < reveals.size(); ++i) {
            slots.push_back(reveals[i].slot);
            // A wait ends on the first frame at or past its end. The spacer takes no pause of its own:
            // the line after it comes one pause after the line before it, not two.
            const double gap = i == 0 ? reveals[i].at : reveals[i].at - reveals[i - 1].at;
            const double expected = i == 0 ? 0.0 : c.pause;
            // A pause of 0.25 s may thus measure 0.25 to 0.26 s, and the first slot 0 to 0.01 s.
            // The 1e-6 absorbs rounding in the summed steps.
            EXPECT_GE(gap, expected - 1e-6) << "slot " << reveals[i].slot;
            EXPECT_LE(gap, expected + kStep + 1e-6) << "slot " << reveals[i].slot;
        }
        EXPECT_THAT(slots, ElementsAreArray(c.slots));
        EXPECT_EQ(haptics.Pulses().size(), c.slots.size());
        for (const eng::platform::FeedbackType pulse : haptics.Pulses())
            EXPECT_EQ(pulse, eng::platform::FeedbackType::ImpactHeavy);
        EXPECT_EQ(missionUpdates, c.missionUpdates);
        const CurrencyCounterElement& total = *panel->Elements().back();
        EXPECT_EQ(total.descriptionText->GetText(), "Total");
        EXPECT_TRUE(total.currencyImage->GetObject().ActiveSelf()) << "the total shows the coin";
    }
}

TEST_F(CurrencyCounterPanelTest, OnlyCoinLinesShowTheCoinAndTheMissionLineTakesItsColour) {
    testsupport::GiveEveryLevelAMission(true);
    RunSetup();
    std::vector<bool> coins;
    for (const eng::Ref<CurrencyCounterElement>& row : panel->Elements())
        coins.push_back(row->currencyImage->GetObject().ActiveSelf());
    // The two false entries are the multiplier row and the spacer; the total at the end shows the
    // coin again.
    EXPECT_THAT(coins, ElementsAre(true, true, false, false, true));
    const CurrencyCounterElement& mission = *panel->Elements()[2];
    EXPECT_EQ(mission.descriptionText->color, mission.settings.missionMultiplierColor);
    EXPECT_EQ(mission.currencyAmountOrMultiplierText->color, mission.settings.missionMultiplierColor);
    EXPECT_EQ(mission.currencyAmountOrMultiplierText->GetText(), "x2");
    // An ordinary row must differ, or the checks above would also pass if every row had the
    // mission colour.
    EXPECT_NE(panel->Elements()[0]->descriptionText->color, mission.settings.missionMultiplierColor);
}

TEST_F(CurrencyCounterPanelTest, CleanUpRemovesTheRowsAndStopsAReveal) {
    int reveals = 0;
    const eng::Subscription counting =
        UIFxEvents::OnStarSlotChecked.Subscribe([&reveals](int, bool) { ++reveals; });
    panel->SetupPanel();
    world.Step(1, kStep);
    // This copies the references, so they outlast the panel's own list and read null once CleanUp
    // has destroyed the rows.
    std::vector<eng::Ref<CurrencyCounterElement>> rows = panel->Elements();
    panel->CleanUp();
    world.Step(200, kStep);

    EXPECT_TRUE(panel->Elements().empty());
    // The single step announced the first line. The 2 s after CleanUp would have been ample for
    // the others, so a count of 1 means the reveal stopped.
    EXPECT_EQ(reveals, 1);
    for (const eng::Ref<CurrencyCounterElement>& row : rows)
        EXPECT_EQ(row.Get(), nullptr);
}

}  // namespace
}  // namespace quellon::ui_testing
