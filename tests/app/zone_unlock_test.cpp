#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace zone_unlock_test {
namespace {

using nlohmann::json;
using Unlock = std::pair<int, std::string>;  // the level whose result raised it, the zone unlocked

const std::vector<std::string> kPlayOrder = {"City", "Forest", "Beach", "Indoor"};
constexpr int kLevelsPerZone = 6;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Bot runs that share one data directory, as a player's sessions share a save.
class ZoneUnlockTest : public ::testing::Test {
  protected:
    std::filesystem::path Events() const { return data.Path() / "events.jsonl"; }
    std::filesystem::path Report() const { return data.Path() / "report.json"; }

    void Run(int levels) {
        const testsupport::RunResult result =
            testsupport::RunGame("--headless --autoplay --seed 1 --levels " + std::to_string(levels) +
                                 " --data-dir " + data.Path().string() + " --events " + Events().string() +
                                 " --report " + Report().string() + " 2>&1");
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    // Each unlock with the level whose result came last before it.
    std::vector<Unlock> UnlocksInTheEventLog() const {
        std::vector<Unlock> unlocks;
        int resulted = -1;
        std::istringstream lines(ReadFile(Events()));
        for (std::string text; std::getline(lines, text);) {
            const json line = json::parse(text);
            if (line["event"] == "LevelEvents.OnLevelResulting") resulted = line["args"]["level"];
            if (line["event"] == "ZoneSystem.OnZoneUnlocked")
                unlocks.emplace_back(resulted, line["args"]["zoneType"].get<std::string>());
        }
        return unlocks;
    }

    // What the report's results call for: each zone's last level won unlocks the next zone, once.
    std::vector<Unlock> UnlocksTheResultsCallFor(std::set<std::string>& recorded) const {
        std::vector<Unlock> unlocks;
        const json report = json::parse(ReadFile(Report()));
        for (const json& level : report["levels"]) {
            const int index = level["index"];
            if (level["outcome"] != "won" || (index + 1) % kLevelsPerZone != 0) continue;
            const std::string& next = kPlayOrder[static_cast<std::size_t>(index / kLevelsPerZone + 1) % 4];
            if (recorded.insert(next).second) unlocks.emplace_back(index, next);
        }
        return unlocks;
    }

    testsupport::TempDir data;
};

TEST_F(ZoneUnlockTest, WinningEachZonesLastLevelUnlocksTheNextOnceAcrossRuns) {
    std::set<std::string> recorded{"City"};  // at start-up
    Run(30);
    const std::vector<Unlock> expected = UnlocksTheResultsCallFor(recorded);
    EXPECT_EQ(UnlocksInTheEventLog(), expected);
    // The bot wins the shipped levels: every zone after the first was reached and unlocked.
    EXPECT_EQ(expected, (std::vector<Unlock>{{5, "Forest"}, {11, "Beach"}, {17, "Indoor"}}));

    // The next session goes on from the saved level, past another zone's end, and finds all recorded.
    Run(7);
    EXPECT_TRUE(UnlocksTheResultsCallFor(recorded).empty());
    EXPECT_TRUE(UnlocksInTheEventLog().empty());
}

}  // namespace
}  // namespace zone_unlock_test
