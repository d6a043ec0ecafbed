#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the shipped level list has `scene`, so the test follows the list as levels are added.
int LevelIndex(const std::string& scene) {
    const json list = json::parse(
        ReadFile(std::filesystem::path(VANTREL_SOURCE_DIR) / "content/assets/LevelScenes.asset.json"));
    const auto& names = list["fields"]["names"];
    const auto at = std::find(names.begin(), names.end(), scene);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

// One shipped level played headless to its result, by the bot at full skill or by a script that throws
// straight ahead as soon as the first shooter has the ball.
struct Play {
    const char* scene;
    bool scripted;
    const char* outcome;
    const char* ending;
    const char* eventSeen;  // in the event log
};

void PrintTo(const Play& value, std::ostream* out) {
    *out << value.scene << (value.scripted ? " scripted" : " bot");
}

class BlockersAndTrampolinesTest : public ::testing::TestWithParam<Play> {};

TEST_P(BlockersAndTrampolinesTest, PlaysTheLevelToItsEnding) {
    const Play& play = GetParam();
    const int index = LevelIndex(play.scene);
    ASSERT_GE(index, 0) << play.scene << " is not in the level list";
    testsupport::TempDir data;
    data.Write("straight.input",
               "screen 1080x1920 step 0.0166666666666667\n"
               "150 began 540 960\n"
               "151 ended 540 960\n"
               "200 began 540 600\n"
               "225 ended 540 600\n");
    const std::string input =
        play.scripted ? "--script " + (data.Path() / "straight.input").string() : "--autoplay";
    const auto events = data.Path() / "events.jsonl";
    const auto report = data.Path() / "report.json";
    const testsupport::RunResult run = testsupport::RunGame(
        "--headless --levels 1 --seed 1 --level " + std::to_string(index) + " " + input + " --data-dir " +
        data.Path().string() + " --events " + events.string() + " --report " + report.string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json level = json::parse(ReadFile(report))["levels"].at(0);
    EXPECT_EQ(level["scene"], play.scene);
    EXPECT_EQ(level["outcome"], play.outcome);
    EXPECT_EQ(level["ending"], play.ending);
    EXPECT_NE(ReadFile(events).find(std::string("\"event\":\"") + play.eventSeen + "\""), std::string::npos)
        << play.eventSeen;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BlockersAndTrampolinesTest,
    ::testing::Values(
        // The bot passes round the walking blocker and the wall, and through the trampoline.
        Play{"Level_10", false, "won", "Hoop.OnShotScored", "Hoop.OnShotScored"},
        Play{"Level_11", false, "won", "Hoop.OnShotScored", "Hoop.OnShotScored"},
        Play{"Level_12", false, "won", "Hoop.OnShotScored", "Trampoline.OnBallBouncedOffTrampoline"},
        // Straight at the hoop: the blocker guarding the line, then the wall, take the ball.
        Play{"Level_10", true, "lost", "Blocker.OnShotReceived", "Blocker.OnShotReceived"},
        Play{"Level_11", true, "lost", "Obstacle.OnShotBlocked", "Obstacle.OnShotBlocked"}),
    [](const auto& info) {
        return std::string(info.param.scene) + (info.param.scripted ? "Scripted" : "Bot");
    });

}  // namespace
