/*
 * Starts the game program headless and judges it from outside, by its exit code, its printed
 * output, the JSON report and the event log that holds one JSON object per line. The bot tests
 * build a BotRun, which plays the whole run inside its constructor, so its files are ready when
 * the next statement reads them. The drag test feeds a script of touches instead of using the bot.
 * Each run starts in a temporary data directory of its own, so no balance or level index carries
 * over between runs. Where a run should succeed, its exit code is asserted before its report or
 * log is parsed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/overlay_content.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace autoplay_test {
namespace {

using nlohmann::json;
using testsupport::RunResult;

// The redirection merges error output into the captured text, so a failed assertion can show the
// game's own messages along with its normal output.
RunResult RunGame(const std::string& arguments) {
    return testsupport::RunGame(arguments + " 2>&1");
}

// A file that cannot be opened gives an empty string, not an error. Parsing that as JSON throws,
// which fails the test, but comparing two such strings would succeed.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses each line by itself, in file order, so callers can rely on the sequence of events. A
// blank or cut-off line throws and fails the test.
std::vector<json> ReadLines(const std::filesystem::path& path) {
    std::istringstream lines(ReadFile(path));
    std::vector<json> parsed;
    for (std::string line; std::getline(lines, line);)
        parsed.push_back(json::parse(line));
    return parsed;
}

// A headless bot run in a data directory of its own.
struct BotRun {
    // The caller's arguments come last, after the options that place the output files. The paths
    // are not quoted, so a temporary directory with a space in its path would split into two
    // arguments.
    explicit BotRun(const std::string& arguments)
        : result(RunGame("--headless --autoplay --data-dir " + data.Path().string() + " --events " +
                         Events().string() + " --report " + Report().string() + " " + arguments)) {}

    std::filesystem::path Events() const { return data.Path() / "events.jsonl"; }
    std::filesystem::path Report() const { return data.Path() / "report.json"; }

    // Must stay declared before result: members are initialised in declaration order, and the run
    // that fills result already uses this directory for its paths. The directory also has to
    // outlive the tests' reads of the report and the log.
    testsupport::TempDir data;
    RunResult result;
};

json ShippedLevelNames() {
    return json::parse(ReadFile(std::filesystem::path(VANTREL_SOURCE_DIR) /
                                "content/assets/LevelScenes.asset.json"))["fields"]["names"];
}

// A lost level would be played again, so winning them all plays the whole list in order.
TEST(AutoplayTest, TheBotWinsEveryShippedLevelAndTheReportCountsThePassesTheEventLogShows) {
    const std::size_t count = ShippedLevelNames().size();
    const BotRun run("--levels " + std::to_string(count) + " --seed 1");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;

    const json report = json::parse(ReadFile(run.Report()));
    const json& levels = report["levels"];
    ASSERT_EQ(levels.size(), count);
    EXPECT_EQ(report["totals"]["won"], count);

    // Possessions after the first, per level, as the event log has them.
    std::vector<int> passes;
    std::vector<int> perfect;
    for (const json& line : ReadLines(run.Events())) {
        // Each level start opens a new pair of counters, so index i in both vectors is the i-th
        // level played. The start has to be logged before the level's receptions, because back()
        // needs an entry to count into.
        if (line["event"] == "LevelEvents.OnLevelStarted") {
            passes.push_back(0);
            perfect.push_back(0);
        } else if (line["event"] == "Shooter.OnBallReceived" &&
                   !line["args"]["initialReceiver"].get<bool>()) {
            // The first shooter gets the ball without a pass and is left out by the condition
            // above. Three receptions in a level, the first marked initialReceiver, therefore
            // count as two passes. Perfect ones are counted within these, so they cannot exceed
            // the passes.
            ++passes.back();
            if (line["args"]["perfectShot"].get<bool>()) ++perfect.back();
        }
    }
    // Makes passes[i] and perfect[i] valid for every level in the loop below.
    ASSERT_EQ(passes.size(), count);
    // Counts levels that took more than 3.0 real seconds. The final check wants more than 10, so
    // at least 11 levels of the shipped list must run that long.
    int longerThanTheOldDeadline = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(levels[i]["index"], i);
        EXPECT_EQ(levels[i]["outcome"], "won");
        EXPECT_EQ(levels[i]["ending"], "Hoop.OnShotScored");
        EXPECT_EQ(levels[i]["passes"], passes[i]);
        EXPECT_EQ(levels[i]["perfectPasses"], perfect[i]);
        EXPECT_GE(levels[i]["passes"].get<int>(), 1);
        if (levels[i]["realSeconds"].get<double>() > 3.0) ++longerThanTheOldDeadline;
    }
    // The stand-in driver once ended every level after 3 real seconds; these the game ended.
    EXPECT_GT(longerThanTheOldDeadline, 10);
}

// The shipped starting balance is 0, so the saved balance is the sum of what the levels paid.
TEST(AutoplayTest, TheSavedBalanceIsTheSumOfTheRewardsTheReportBreaksDown) {
    const BotRun run("--levels 3 --seed 1");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const json report = json::parse(ReadFile(run.Report()));
    int paid = 0;
    for (const json& level : report["levels"]) {
        const int reward = level["reward"];
        EXPECT_GT(reward, 0) << level.dump();
        // The last breakdown line has to repeat the reward as text: a reward of 50 needs exactly
        // "Total 50".
        EXPECT_EQ(level["breakdown"].back(), "Total " + std::to_string(reward)) << level.dump();
        paid += reward;
    }
    // The save is read by starting the game a second time to print it, so the test does not depend
    // on the file's format. This must come after the bot run, which writes the file.
    const RunResult save = RunGame("--print-save " + (run.data.Path() / "playerData.dat").string());
    ASSERT_EQ(save.exitCode, 0) << save.output;
    // Other output may come before the printed save, so parsing starts at the first brace.
    // Anything but white space after the closing brace would make the parse throw.
    const std::size_t start = save.output.find('{');
    ASSERT_NE(start, std::string::npos) << save.output;
    EXPECT_EQ(json::parse(save.output.substr(start))["10001"], paid) << save.output;
}

TEST(AutoplayTest, ASeedReplaysTheSameGameAndAnotherSeedPlaysAnotherBelowFullSkill) {
    const BotRun first("--levels 3 --bot-skill 0.5 --seed 7");
    const BotRun again("--levels 3 --bot-skill 0.5 --seed 7");
    const BotRun other("--levels 3 --bot-skill 0.5 --seed 8");
    for (const BotRun* run : {&first, &again, &other})
        ASSERT_EQ(run->result.exitCode, 0) << run->result.output;
    const std::string log = ReadFile(first.Events());
    // Without this, two runs that wrote no log would count as equal replays.
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log, ReadFile(again.Events()));
    EXPECT_NE(log, ReadFile(other.Events()));
}

// The index counts from 0, so index 4 is the fifth scene, Level_05.
TEST(AutoplayTest, LevelStartsAtTheGivenIndexOverTheStoredOne) {
    const BotRun run("--levels 1 --level 4");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const json report = json::parse(ReadFile(run.Report()));
    ASSERT_EQ(report["levels"].size(), 1u);
    EXPECT_EQ(report["levels"][0]["index"], 4);
    EXPECT_EQ(report["levels"][0]["scene"], "Level_05");
}

// Level_09 ends at a dunker. At full skill the bot taps on the centre; lower skills tap late by a
// seeded amount, so these seeds reach every dunk clip: amazing, non-amazing and failed.
TEST(AutoplayTest, TheBotTapsForTheDunkAndItsTimingDecidesTheDunk) {
    struct Case {
        const char* arguments;
        const char* outcome;
        const char* ending;
        const char* dunk;  // the successful dunk's {isAmazingDunk, backboardBreak}, or none
    };
    const Case cases[] = {
        {"--bot-skill 1 --seed 1", "won", "Hoop.OnShotScored", R"({"amazing":true,"backboard":true})"},
        {"--bot-skill 0.5 --seed 4", "won", "Hoop.OnShotScored", R"({"amazing":true,"backboard":false})"},
        {"--bot-skill 0.5 --seed 3", "won", "Hoop.OnShotScored", R"({"amazing":false,"backboard":false})"},
        {"--bot-skill 0.5 --seed 10", "lost", "Shooter.OnDunkFailed", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const BotRun run(std::string("--levels 1 --level 8 ") + c.arguments);
        // A lost level still ends the run with exit code 0, so the failed dunk case passes here
        // too; the outcome is checked from the report.
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        const json level = json::parse(ReadFile(run.Report()))["levels"][0];
        EXPECT_EQ(level["scene"], "Level_09");
        EXPECT_EQ(level["outcome"], c.outcome);
        EXPECT_EQ(level["ending"], c.ending);

        int dunkEvents = 0;
        json dunk;
        for (const json& line : ReadLines(run.Events())) {
            if (line["event"] == "GameFxEvents.OnDunkEventStarted") ++dunkEvents;
            if (line["event"] == "Shooter.OnDunkSucceeded")
                dunk = {{"amazing", line["args"]["isAmazingDunk"]},
                        {"backboard", line["args"]["backboardBreak"]}};
        }
        EXPECT_EQ(dunkEvents, 1);
        // A default json is null, and dunk stays null unless a success was logged. The failed case
        // therefore also proves that no OnDunkSucceeded event appeared.
        EXPECT_EQ(dunk, c.dunk != nullptr ? json::parse(c.dunk) : json());
    }
}

TEST(AutoplayTest, ReachingTheFramesCapBeforeTheLevelsFailsTheRun) {
    const BotRun run("--levels 3 --frames 200");
    EXPECT_EQ(run.result.exitCode, 1) << run.result.output;
    EXPECT_NE(run.result.output.find("--frames cap of 200 frames was reached after 0 of 3 levels"),
              std::string::npos)
        << run.result.output;
    // What was played is still reported.
    EXPECT_EQ(json::parse(ReadFile(run.Report()))["levels"].size(), 0u);
}

// A level with the first shooter at the origin facing +z and one shooter on either side ahead of him.
TEST(AutoplayTest, AScriptedDragToTheLeftPassesToTheShooterOnTheLeft) {
    const testsupport::OverlayContent content(testsupport::TestFixtures("app/fixtures/both_sides"));
    testsupport::TempDir data;
    // A tap on the home panel starts the level at frame 150 (once the loading screen is gone); the first
    // shooter has the ball from frame 165; 70 pixels left is about 16 degrees.
    data.Write("drag.input",
               "screen 1080x1920 step 0.0166666666666667\n"
               "150 began 540 960\n"
               "151 ended 540 960\n"
               "200 began 540 600\n"
               "205 moved 500 600\n"
               "210 moved 470 600\n"
               "225 ended 470 600\n");
    const auto events = data.Path() / "events.jsonl";
    // With neither --autoplay nor --levels, the script supplies the input and the 360 frames end
    // the run: 6 seconds at the script's step of one sixtieth.
    const RunResult run = RunGame("--headless --frames 360 --content " + content.Root().string() +
                                  " --data-dir " + data.Path().string() + " --script " +
                                  (data.Path() / "drag.input").string() + " --events " + events.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> sequence;
    for (const json& line : ReadLines(events)) {
        if (line["event"] == "PlayerControls.OnShootInputReceived") {
            EXPECT_LT(line["args"]["direction"][0].get<double>(), 0.0) << line;
            sequence.push_back("shoot");
        } else if (line["event"] == "Shooter.OnBallReceived") {
            if (sequence.empty()) {
                EXPECT_LT(line["frame"].get<int>(), 200) << "the drag starts after it";
            }
            sequence.push_back(line["args"]["shooter"].get<std::string>());
        }
    }
    // The whole sequence must match, so a second shot or a further reception within the 360 frames
    // fails the test as well.
    EXPECT_EQ(sequence, (std::vector<std::string>{"First", "shoot", "OnTheLeft"}));
}

// Where the shipped level list puts a scene, so the test follows the list as levels are added.
int ShippedLevelIndex(const std::string& scene) {
    const json names = ShippedLevelNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == scene) return static_cast<int>(i);
    }
    // No match gives -1, which the caller must rule out before building a --level argument from
    // it.
    return -1;
}

TEST(AutoplayTest, TheBotPassesToTheSlideRiderAndScoresFromHisRide) {
    const int index = ShippedLevelIndex("Level_13");
    ASSERT_GE(index, 0);
    const BotRun run("--levels 1 --level " + std::to_string(index));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const json report = json::parse(ReadFile(run.Report()));
    ASSERT_EQ(report["levels"].size(), 1u);
    EXPECT_EQ(report["levels"][0]["outcome"], "won");

    std::vector<std::string> sequence;
    for (const json& line : ReadLines(run.Events())) {
        const std::string event = line["event"];
        if (event == "Shooter.OnBallReceived") {
            sequence.push_back(line["args"]["shooter"].get<std::string>());
        } else if (event == "GameFxEvents.OnBallEnteredSlide" || event == "GameFxEvents.OnBallExitedSlide" ||
                   event == "Hoop.OnShotScored") {
            sequence.push_back(event);
        }
    }
    // Only receptions, the two slide events and the score are recorded, so other events may come
    // between them, but these five must appear once each and in this order.
    EXPECT_EQ(sequence, (std::vector<std::string>{"Shooter_1", "Rider", "GameFxEvents.OnBallEnteredSlide",
                                                  "GameFxEvents.OnBallExitedSlide", "Hoop.OnShotScored"}));
}

}  // namespace
}  // namespace autoplay_test
