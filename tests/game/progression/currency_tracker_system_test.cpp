/*
 * Checks how the tracker turns the events of a level into a reward and into the lines that explain
 * it. Played builds a tracker, feeds it the passes, dunks and shot described by a Level and
 * reports the result; the tests then read the total or the breakdown, or send further events
 * first. The amounts add up before the mission factor is applied to the sum. With the default
 * settings the cases work out at 50 for a win, 10 for each perfect pass, 50 for a backboard dunk,
 * 30 for an amazing one, 15 for a cool one and 30 for a long shot.
 */
#include "game/progression/currency_tracker_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/init/game_systems.h"
#include "support/mission_fixture.h"

namespace currency_tracker_system_test {

using quellon::CurrencyTrackerSystem;
using quellon::Vantrel::Init::GameSystems;
using DataType = CurrencyTrackerSystem::DataType;
using Datum = CurrencyTrackerSystem::TrackedDatum;

// What a level ended with; the tracker is filled through the calls gameplay makes.
struct Level {
    // A cool dunk has no flag in the tracker's calls: it is a dunk reported as neither amazing nor
    // backboard.
    bool won = false;
    int perfectPasses = 0;
    bool backboard = false;
    bool amazing = false;
    bool cool = false;
    bool longShot = false;
    bool missionComplete = false;
};

// The mission outcome is set up apart from the tracker and for each call, so a case does not
// inherit it from the one before. The result is reported last, once the play it sums up is in.
CurrencyTrackerSystem Played(const Level& level, const CurrencyTrackerSystem::Settings& settings = {}) {
    CurrencyTrackerSystem tracker;
    tracker.settings = settings;
    testsupport::GiveEveryLevelAMission(level.missionComplete);
    tracker.PassReceived(false);  // the level's first possession
    for (int i = 0; i < level.perfectPasses; ++i)
        tracker.PassReceived(true);
    // Both flags go into a single call, so a level with both has one dunk with two traits, not two
    // dunks.
    if (level.backboard || level.amazing) tracker.DunkScored(level.amazing, level.backboard);
    if (level.cool) tracker.DunkScored(false, false);
    tracker.ShotScored(level.longShot);
    tracker.LevelResulting(0, level.won);
    return tracker;
}

TEST(CurrencyTrackerSystemTest, RewardWithTheDefaultRecord) {
    struct Case {
        const char* name;
        Level level;
        int reward;
    };
    // First case: 50 + 3 * 10 + 15 = 95, and the mission doubles it to 190. Backboard and amazing
    // together give 50, not 80, because the backboard reward replaces the amazing one. A factor on
    // nothing stays 0.
    const Case cases[] = {
        {"won, 3 perfect, cool", {.won = true, .perfectPasses = 3, .cool = true}, 95},
        {"the same with the mission",
         {.won = true, .perfectPasses = 3, .cool = true, .missionComplete = true},
         190},
        {"failed, 2 perfect, mission", {.perfectPasses = 2, .missionComplete = true}, 40},
        {"backboard and amazing", {.backboard = true, .amazing = true}, 50},
        {"amazing", {.amazing = true}, 30},
        {"won with a long shot", {.won = true, .longShot = true}, 80},
        {"nothing", {}, 0},
        {"nothing, mission complete", {.missionComplete = true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Played(c.level).CalculateTrackedCurrency(), c.reward);
    }
}

TEST(CurrencyTrackerSystemTest, AFinishKindPaysOnceAPerfectPassEachTime) {
    // Starts with one perfect pass and one cool dunk. The calls below repeat the dunk, which adds
    // nothing, and score two long shots, of which one pays; the second perfect pass does pay.
    CurrencyTrackerSystem tracker = Played({.perfectPasses = 1, .cool = true});
    tracker.DunkScored(false, false);
    tracker.ShotScored(true);
    tracker.ShotScored(true);
    tracker.PassReceived(true);
    EXPECT_EQ(tracker.CalculateTrackedCurrency(), 2 * 10 + 15 + 30);
}

TEST(CurrencyTrackerSystemTest, TheMissionFactorIsAppliedInSinglePrecision) {
    CurrencyTrackerSystem::Settings settings;
    settings.missionCompleteMultiplier = 1.15f;
    settings.perfectPassCurrencyGain = 10;
    // The sum is 20. As a float, 20 * 1.15f rounds to exactly 23; in double precision the same
    // product is about 22.9999995, which an integer conversion would cut to 22.
    EXPECT_EQ(Played({.perfectPasses = 2, .missionComplete = true}, settings).CalculateTrackedCurrency(), 23);
}

TEST(CurrencyTrackerSystemTest, BreakdownLinesInOrder) {
    CurrencyTrackerSystem::Settings halfAgain;
    halfAgain.missionCompleteMultiplier = 1.5f;
    struct Case {
        const char* name;
        Level level;
        CurrencyTrackerSystem::Settings settings;
        std::vector<Datum> lines;
    };
    // The lines follow a fixed order, with an empty Dummy entry ahead of the total. The first case
    // adds up to 175 and doubles to 350. The mission line needs at least one paying line above it,
    // so a completed mission alone shows just the total of 0.
    const Case cases[] = {
        {"every line",
         {.won = true,
          .perfectPasses = 3,
          .backboard = true,
          .cool = true,
          .longShot = true,
          .missionComplete = true},
         {},
         {{DataType::Currency, "Level Completed", "50"},
          {DataType::Currency, "Perfect Pass ( 3 )", "30"},
          {DataType::Currency, "Backboard Breaker", "50"},
          {DataType::Currency, "Cool Dunk", "15"},
          {DataType::Currency, "Long Shot", "30"},
          {DataType::MissionMultiplier, "Mission Clear", "x2"},
          {DataType::Dummy, "", ""},
          {DataType::Total, "Total", "350"}}},
        {"amazing, mission at x1.5",
         {.amazing = true, .missionComplete = true},
         halfAgain,
         {{DataType::Currency, "Amazing Dunk", "30"},
          {DataType::MissionMultiplier, "Mission Clear", "x1.5"},
          {DataType::Dummy, "", ""},
          {DataType::Total, "Total", "45"}}},
        {"no mission",
         {.won = true},
         {},
         {{DataType::Currency, "Level Completed", "50"},
          {DataType::Dummy, "", ""},
          {DataType::Total, "Total", "50"}}},
        {"no line, so no mission line",
         {.missionComplete = true},
         {},
         {{DataType::Dummy, "", ""}, {DataType::Total, "Total", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Played(c.level, c.settings).GetTrackedCurrencyData(), c.lines);
    }
}

TEST(CurrencyTrackerSystemTest, ValuesLastUntilTheNextLevelIsCreated) {
    CurrencyTrackerSystem tracker =
        Played({.won = true, .perfectPasses = 1, .backboard = true, .longShot = true});
    // 50 + 10 + 50 + 30 = 140, still readable after the result was reported. Creating the next
    // level is what clears it.
    EXPECT_EQ(tracker.CalculateTrackedCurrency(), 140);
    tracker.LevelCreated(1);
    EXPECT_EQ(tracker.CalculateTrackedCurrency(), 0);
    EXPECT_FALSE(tracker.levelCompleted);
}

}  // namespace currency_tracker_system_test
