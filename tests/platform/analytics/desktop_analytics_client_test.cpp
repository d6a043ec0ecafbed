/*
 * Checks the desktop analytics client through the file it writes: events go in by LogEvent, and
 * the fixture's tests read the text back from FilePath() and parse each line as JSON. The fixture
 * points the data directory into a temporary folder, so a test starts without any events on disk.
 * The last test writes no events and looks at how the process-wide client is installed and
 * replaced.
 */
#include "platform/analytics/desktop_analytics_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/data_directory.h"
#include "support/temp_dir.h"

namespace eng::platform {
namespace {

using ::testing::ElementsAre;

class DesktopAnalyticsClientTest : public ::testing::Test {
  protected:
    // A folder that does not exist yet: the first event has to create it.
    DesktopAnalyticsClientTest() { DataDirectory::Set(temp.Path() / "data"); }

    // A file that cannot be opened gives an empty list, because the first getline fails; the tests
    // therefore assert the size before they index.
    std::vector<std::string> Lines() const {
        std::ifstream in(DesktopAnalyticsClient::FilePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The order is that of the file only because the argument is an ordered_json. Plain
    // nlohmann::json sorts its keys and would put Mission_Completed before Mission_Type.
    static std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items())
            keys.push_back(item.key());
        return keys;
    }

    testsupport::TempDir temp;
    // Built before the fixture's constructor body sets the data directory, so the tests rely on
    // the client not fixing its path at construction.
    DesktopAnalyticsClient client;
};

TEST_F(DesktopAnalyticsClientTest, WritesOneJsonObjectPerLineWithTheParametersInOrder) {
    // Not alphabetical, and a text that would break a naive line format.
    const AnalyticsParameters parameters{{"Level_Number", 3},
                                         {"Mission_Type", std::string("Say \"swish\"\nnow")},
                                         {"Mission_Completed", false}};
    client.LogEvent("LEVEL_FAILED", &parameters);
    client.LogEvent("STORE_OPENED", nullptr);

    const std::vector<std::string> lines = Lines();
    // The line break inside Mission_Type has to be escaped: written raw, it would make three lines
    // out of two events.
    ASSERT_EQ(lines.size(), 2u);
    const auto failed = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_THAT(Keys(failed), ElementsAre("event", "parameters"));
    EXPECT_EQ(failed["event"], "LEVEL_FAILED");
    EXPECT_THAT(Keys(failed["parameters"]), ElementsAre("Level_Number", "Mission_Type", "Mission_Completed"));
    EXPECT_EQ(failed["parameters"]["Level_Number"], 3);
    EXPECT_EQ(failed["parameters"]["Mission_Type"], "Say \"swish\"\nnow");
    EXPECT_EQ(failed["parameters"]["Mission_Completed"], false);

    const auto opened = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(opened["event"], "STORE_OPENED");
    // A null parameter pointer still yields the key, with an empty object as its value.
    EXPECT_EQ(opened["parameters"], nlohmann::ordered_json::object());
}

TEST_F(DesktopAnalyticsClientTest, KeepsTheLinesOfEarlierRuns) {
    client.LogEvent("SHOT_FAILED", nullptr);
    // A second client on the same path plays the next run; if it truncated the file, only
    // SHOT_BLOCKED would be left.
    DesktopAnalyticsClient nextRun;
    nextRun.LogEvent("SHOT_BLOCKED", nullptr);

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "SHOT_FAILED");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "SHOT_BLOCKED");
}

TEST(AnalyticsClientTest, ReachesTheInstalledClientAndFallsBackToTheStandIn) {
    DesktopAnalyticsClient installed;
    AnalyticsClient::Install(&installed);
    EXPECT_EQ(&AnalyticsClient::Instance(), &installed);
    // Install was given the address of a local, so it must be replaced before the test returns and
    // that object dies.
    AnalyticsClient::Install(nullptr);
    EXPECT_NE(dynamic_cast<DesktopAnalyticsClient*>(&AnalyticsClient::Instance()), nullptr);
    EXPECT_NE(&AnalyticsClient::Instance(), &installed);
}

}  // namespace
}  // namespace eng::platform
