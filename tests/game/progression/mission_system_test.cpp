/*
 * Plays missions through the handler calls that gameplay makes and checks how they are counted,
 * judged, reported, chosen and named. Judged wires a system to a single mission, prepares a level
 * and records the two static events, so a test can compare what was raised during play with the
 * counters and with the answer at the level end. An at-least mission is decided when its targets
 * are reached, and an at-most mission as soon as its limit is passed; after that the counters are
 * frozen. The remaining tests cover the parameters: which mission a level gets, which values are
 * refused, and how names are built from the loaded texts.
 */
#include "game/progression/mission_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/text/localization.h"
#include "game/init/simple_system_parameters.h"
#include "game/progression/mission_type.h"
#include "support/temp_dir.h"

namespace mission_system_test {

using quellon::Vantrel::Gameplay::Missions::Mission;
using quellon::Vantrel::Gameplay::Missions::MissionCriteriaType;
using quellon::Vantrel::Gameplay::Missions::MissionInfo;
using quellon::Vantrel::Gameplay::Missions::MissionSystem;
using quellon::Vantrel::Gameplay::Missions::MissionSystemParameters;
using quellon::Vantrel::Gameplay::Missions::MissionType;
using Call = std::function<void(MissionSystem&)>;

// The first flag marks the possession a level starts with, which is not counted as a pass; the
// second marks a perfect pass.
const Call kInitialPossession = [](MissionSystem& m) { m.HandlePassCompleted(true, false); };
const Call kPass = [](MissionSystem& m) { m.HandlePassCompleted(false, false); };
const Call kPerfectPass = [](MissionSystem& m) { m.HandlePassCompleted(false, true); };
const Call kBounce = [](MissionSystem& m) { m.HandleTrampolineUsed(); };
const Call kRide = [](MissionSystem& m) { m.HandleSlideUsed(); };
const Call kScore = [](MissionSystem& m) { m.HandleShotScored(false, false, false); };
const Call kLongShot = [](MissionSystem& m) { m.HandleShotScored(true, false, false); };
// As the hoop reports one: the dunk, then a plain score.
const Call kDunk = [](MissionSystem& m) {
    // Two calls, each counted by a different mission type. The dunk call alone does not count as a
    // score, so a Score mission ends at 1 and not 2.
    m.HandleScoredWithDunk();
    m.HandleShotScored(false, false, false);
};

// A mission system whose every level has the one mission, with what it raised written down.
struct Judged {
    // The mission has to be in the parameters before Initialize, and PrepareForLevel then creates
    // it. Subscribing comes last, so the records hold nothing from the preparation. The callbacks
    // keep this address, so a Judged must stay where it was built.
    explicit Judged(MissionInfo info) {
        parameters.missions.push_back(std::move(info));
        system.Initialize(parameters);
        system.PrepareForLevel();
        subscriptions.Add(
            MissionSystem::OnMissionResulted.Subscribe([this](bool success) { results.push_back(success); }));
        subscriptions.Add(MissionSystem::OnTrackedValuesChanged.Subscribe(
            [this](const std::vector<int>& values) { changes.push_back(values); }));
    }
    // Needs a current mission, which the constructor provides; a system without parameters has
    // none.
    const std::vector<int>& Tracked() const { return system.CurrentMission()->trackedValues; }

    MissionSystemParameters parameters;
    MissionSystem system;
    std::vector<bool> results;
    std::vector<std::vector<int>> changes;
    // Declared last, so the subscriptions end before the lists they fill are destroyed. The events
    // are static, so two Judged objects alive together would record each other's missions.
    eng::SubscriptionSet subscriptions;
};

TEST(MissionSystem, JudgesEachScenarioDuringPlayAndTheSameWayHoweverOftenTheEndIsAsked) {
    struct Case {
        const char* name;
        MissionInfo mission;
        std::vector<Call> play;
        std::vector<bool> raised;  // OnMissionResulted during play
        // The counters once play is over, one for each criterion. The slide and trampoline mission
        // has two, the slide first.
        std::vector<int> tracked;
        bool atLevelEnd;
    };
    using enum MissionCriteriaType;
    // In the first case the fourth perfect pass comes after the result, so the counter stays at 3.
    // An at-most mission that is kept raises nothing during play and is answered true at the end:
    // with a limit of 2, two passes are fine and the third raises false. With two criteria both
    // must be met, in either order, and one may run past its target meanwhile, as the {0, 3} case
    // shows.
    const Case cases[] = {
        {"the third perfect pass completes; later ones change nothing",
         {MissionType::PerfectPasses, GreaterThanOrEqual, {3}},
         {kInitialPossession, kPerfectPass, kPass, kPerfectPass, kPerfectPass, kPerfectPass},
         {true},
         {3},
         true},
        {"two perfect passes are not three",
         {MissionType::PerfectPasses, GreaterThanOrEqual, {3}},
         {kInitialPossession, kPerfectPass, kPerfectPass, kScore},
         {},
         {2},
         false},
        {"the level-start possession is no pass",
         {MissionType::MaxPasses, LessThanOrEqual, {0}},
         {kInitialPossession, kScore},
         {},
         {0},
         true},
        {"two passes keep an at-most-two mission",
         {MissionType::MaxPasses, LessThanOrEqual, {2}},
         {kInitialPossession, kPass, kPerfectPass, kScore},
         {},
         {2},
         true},
        {"the third pass fails it at once",
         {MissionType::MaxPasses, LessThanOrEqual, {2}},
         {kInitialPossession, kPass, kPerfectPass, kPass, kPass},
         {false},
         {3},
         false},
        {"a ride then two bounces",
         {MissionType::UseSlideAndTrampolines, GreaterThanOrEqual, {1, 2}},
         {kRide, kBounce, kBounce},
         {true},
         {1, 2},
         true},
        {"two bounces then a ride",
         {MissionType::UseSlideAndTrampolines, GreaterThanOrEqual, {1, 2}},
         {kBounce, kBounce, kRide},
         {true},
         {1, 2},
         true},
        {"bounces without a ride",
         {MissionType::UseSlideAndTrampolines, GreaterThanOrEqual, {1, 2}},
         {kBounce, kBounce, kBounce},
         {},
         {0, 3},
         false},
        {"a dunk is a score", {MissionType::Score, GreaterThanOrEqual, {1}}, {kDunk}, {true}, {1}, true},
        {"a dunk is a dunk",
         {MissionType::ScoreWithDunk, GreaterThanOrEqual, {1}},
         {kDunk},
         {true},
         {1},
         true},
        {"a dunk is no long shot",
         {MissionType::ScoreLongShot, GreaterThanOrEqual, {1}},
         {kDunk},
         {},
         {0},
         false},
        {"a long shot is one",
         {MissionType::ScoreLongShot, GreaterThanOrEqual, {1}},
         {kLongShot},
         {true},
         {1},
         true},
        {"a bounce is not a score off a trampoline",
         {MissionType::ScoreFromTrampoline, GreaterThanOrEqual, {1}},
         {kBounce, kScore},
         {},
         {0},
         false},
        {"an at-most trampoline mission exceeded",
         {MissionType::UseTrampolines, LessThanOrEqual, {1}},
         {kBounce, kBounce},
         {false},
         {2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new system for each case, so counters and records start empty.
        Judged judged(c.mission);
        for (const Call& call : c.play)
            call(judged.system);
        EXPECT_EQ(judged.results, c.raised);
        EXPECT_EQ(judged.Tracked(), c.tracked);
        // Asking must not change the answer or raise the result again, so it is asked three times
        // and the records are compared once more.
        for (int ask = 0; ask < 3; ++ask)
            EXPECT_EQ(judged.system.MissionStatusAtLevelEnd(), c.atLevelEnd) << "ask " << ask;
        EXPECT_EQ(judged.results, c.raised) << "asking at the end raises nothing";
    }
}

TEST(MissionSystem, ReportsTheLiveCountersAfterEveryAcceptedIncreaseOnly) {
    Judged judged({MissionType::UseSlideAndTrampolines, MissionCriteriaType::GreaterThanOrEqual, {1, 1}});
    judged.system.HandlePassCompleted(false, true);  // not counted by this type
    judged.system.HandleTrampolineUsed();
    judged.system.HandleSlideUsed();
    judged.system.HandleSlideUsed();  // resulted: frozen
    // Four calls give two reports. The perfect pass does not belong to this type, the bounce gives
    // {0, 1}, the ride gives {1, 1} and completes the mission, and the second ride comes too late.
    // Each report holds all the counters, not just the changed one.
    EXPECT_EQ(judged.changes, (std::vector<std::vector<int>>{{0, 1}, {1, 1}}));
}

TEST(MissionSystem, AFreshMissionForEveryLevelPrepared) {
    Judged judged({MissionType::Score, MissionCriteriaType::GreaterThanOrEqual, {1}});
    kScore(judged.system);
    ASSERT_TRUE(judged.system.MissionStatusAtLevelEnd());
    // Replaces the completed mission, so neither its result nor its counter carries over into the
    // next level.
    judged.system.PrepareForLevel();
    EXPECT_FALSE(judged.system.MissionStatusAtLevelEnd());
    EXPECT_EQ(judged.Tracked(), std::vector<int>{0});
}

TEST(MissionSystem, WithoutItsParametersNoLevelHasAMission) {
    // Initialize is never called here. Preparing, scoring and asking must all work without a
    // mission: the status is then false and the name empty.
    MissionSystem system;
    system.PrepareForLevel();
    kScore(system);
    EXPECT_EQ(system.CurrentMission(), nullptr);
    EXPECT_FALSE(system.MissionStatusAtLevelEnd());
    EXPECT_EQ(system.MissionName(), "");
}

TEST(MissionSystem, RefusesParametersOfAnotherKind) {
    quellon::ProjectInitializer::SimpleSystemParameters other;
    MissionSystem system;
    // Create accepts a general parameter pointer and checks the kind itself. Null is refused with
    // the same error as a wrong kind.
    EXPECT_THROW(system.Create(&other), eng::InvalidCastError);
    EXPECT_THROW(system.Create(nullptr), eng::InvalidCastError);
}

TEST(Mission, AnUnknownCriteriaTypeIsOutOfRange) {
    const std::vector<int> criteria{1};
    // The value 7 names no criteria type. Building the mission does not look at it; the error
    // comes from the first increase, where the counters have to be judged.
    Mission mission(MissionType::Score, static_cast<MissionCriteriaType>(7), criteria, nullptr);
    const int one[] = {1};
    EXPECT_THROW(mission.IncreaseMissionCriteria(one), eng::ArgumentOutOfRangeError);
}

TEST(MissionSystemParameters, TheTutorialLevelsHaveTheirOwnMissionsThenTheRestCycle) {
    MissionSystemParameters parameters;
    parameters.tutorialLevelsCount = 5;
    // Each entry carries its own index as its criterion, so the number read back tells which entry
    // was chosen.
    for (int i = 0; i < 12; ++i)
        parameters.missions.push_back({MissionType::Score, MissionCriteriaType::GreaterThanOrEqual, {i}});
    // Levels 0 to 4 take their own entries. From level 5 on, the seven entries 5 to 11 repeat:
    // level 12 is 7 past the start and wraps to 5, level 18 is 13 past it, which leaves 6 and
    // gives 11, and level 19 wraps to 5 again.
    const std::pair<int, int> levelToEntry[] = {{0, 0}, {4, 4}, {5, 5}, {11, 11}, {12, 5}, {18, 11}, {19, 5}};
    for (const auto& [level, entry] : levelToEntry)
        EXPECT_EQ(parameters.GetMissionInfo(level).missionCriteria[0], entry) << "level " << level;
}

TEST(MissionSystemParameters, ValidationNamesTheFieldThatWouldBreakPlay) {
    struct Case {
        const char* name;
        int tutorialLevelsCount;
        std::vector<MissionInfo> missions;
        const char* path;  // empty: valid
    };
    using enum MissionCriteriaType;
    const MissionInfo score{MissionType::Score, GreaterThanOrEqual, {1}};
    // There must be more missions than tutorial levels: two missions with a count of 2 leave
    // nothing to repeat. The path names the faulty entry by its index, so the bad type in the
    // second mission is reported under /missions/1. The number of criteria must match the type,
    // two for the slide and trampoline mission and one for a score.
    const Case cases[] = {
        {"one entry after the tutorial", 1, {score, score}, ""},
        {"nothing after the tutorial to repeat", 2, {score, score}, "/missions"},
        {"no missions at all", 0, {}, "/missions"},
        {"a negative tutorial count", -1, {score}, "/tutorialLevelsCount"},
        {"an unknown type", 0, {score, {9, GreaterThanOrEqual, {1}}}, "/missions/1/missionType"},
        {"one criterion for the slide and trampoline mission",
         0,
         {{MissionType::UseSlideAndTrampolines, GreaterThanOrEqual, {1}}},
         "/missions/0/missionCriteria"},
        {"two criteria for a score",
         0,
         {{MissionType::Score, GreaterThanOrEqual, {1, 1}}},
         "/missions/0/missionCriteria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSystemParameters parameters;
        parameters.tutorialLevelsCount = c.tutorialLevelsCount;
        parameters.SetMissions(c.missions);
        const auto fault = parameters.Validate();
        if (std::string(c.path).empty()) {
            // The message is evaluated only when the check fails, and then there is a fault to
            // read.
            EXPECT_FALSE(fault.has_value()) << fault->what;
        } else {
            // Fatal, because the next line reads the fault.
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(fault->field, c.path) << fault->what;
        }
    }
}

TEST(MissionSystem, NamesTheMissionThroughTheTextsWithTheCountedNumberAndItsPlural) {
    testsupport::TempDir folder;
    const auto file = folder.Write("en.json", R"({
        "mission_type_0": "Make {0} perfect pass", "mission_type_0_plural": "Make {0} perfect passes",
        "mission_type_2_plural": "Bounce {0} times", "mission_type_5": "Score with a dunk" })");
    eng::Localization::Load(file, "text/en.json", "en");
    struct Case {
        MissionInfo mission;
        const char* name;
    };
    using enum MissionCriteriaType;
    // The key is mission_type_ followed by the type's number. A count of 1 takes the plain text
    // and a larger one the _plural text, with {0} replaced by the count. The dunk mission has no
    // plural text, so a count of 3 falls back to the plain one.
    const Case cases[] = {
        {{MissionType::PerfectPasses, GreaterThanOrEqual, {1}}, "Make 1 perfect pass"},
        {{MissionType::PerfectPasses, GreaterThanOrEqual, {4}}, "Make 4 perfect passes"},
        {{MissionType::UseTrampolines, GreaterThanOrEqual, {2}}, "Bounce 2 times"},
        {{MissionType::ScoreWithDunk, GreaterThanOrEqual, {3}}, "Score with a dunk"},
        // No text: the key shows.
        {{MissionType::ScoreFromSlide, GreaterThanOrEqual, {1}}, "mission_type_8"},
    };
    for (const Case& c : cases) {
        Judged judged(c.mission);
        EXPECT_EQ(judged.system.MissionName(), c.name);
    }
    // The position in the list matches the type's number in the key.
    EXPECT_EQ(MissionSystem::LocalizationKeys().at(0), "mission_type_0");
    EXPECT_EQ(MissionSystem::LocalizationKeys().at(8), "mission_type_8");
    // The loaded texts are static state and would otherwise remain for the tests that run
    // afterwards.
    eng::Localization::Clear();
}

}  // namespace mission_system_test
