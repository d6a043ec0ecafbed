/*
 * Checks the path of an analytics event from the settings asset through the controller to the
 * client, and the rules for the key on the way. UseKey writes an asset with the given key and
 * binds a catalogue over it, which must happen before a test's first use of the controller, since
 * that loads the settings and sets the client up. Results are read from a recording client, or
 * from the log and the desktop client's event file.
 */
#include "game/services/analytics_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "engine/data/type_registry.h"
#include "game/services/analytics_events.h"
#include "game/services/analytics_settings.h"
#include "game/services/services_types.h"
#include "platform/analytics/desktop_analytics_client.h"
#include "platform/data_directory.h"
#include "support/recording_analytics.h"
#include "support/temp_dir.h"

namespace {

using eng::platform::AnalyticsParameters;
using quellon::Vantrel::Support::AnalyticsSettings;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kValidKey = "0123456789abcdef0123456789abcdef";

// Registers its types in its own constructor, so as a fixture member it is ready before the first
// UseKey.
struct ServicesTypes : eng::TypeRegistry {
    ServicesTypes() { RegisterServicesTypes(*this); }
};

// A content folder holding only the analytics settings, bound as the game binds its catalogue.
class AnalyticsControllerTest : public ::testing::Test {
  protected:
    // Can be called again within a test: a new catalogue is built each time, so an asset loaded
    // for an earlier key is not reused, and it is bound at once because the assignment destroys
    // the one bound before. The key goes into the JSON unescaped, so it must hold no quotes or
    // backslashes.
    void UseKey(const std::string& key) {
        temp.Write("content/assets/AnalyticsSettings.asset.json",
                   R"({ "type": "quellon.Vantrel.Support.AnalyticsSettings", "fields": { "apiKey": ")" + key +
                       R"(" } })");
        eng::platform::DataDirectory::Set(temp.Path() / "data");
        catalogue = std::make_unique<eng::Catalogue>(temp.Path() / "content", types);
        eng::Assets::Bind(catalogue.get());
    }

    ~AnalyticsControllerTest() override { eng::Assets::Bind(nullptr); }

    testsupport::TempDir temp;
    ServicesTypes types;
    std::unique_ptr<eng::Catalogue> catalogue;
};

TEST_F(AnalyticsControllerTest, SetsTheClientUpOnceThenPassesEachEventAndItsMapUnchanged) {
    // Made before the first Instance(), so the set-up calls are recorded as well.
    testsupport::RecordingAnalytics recording;
    UseKey(kValidKey);
    EXPECT_EQ(AnalyticsController::Instance(), AnalyticsController::Instance());

    const AnalyticsParameters ended{{AnalyticsParameterKeys::LEVEL_NUMBER, 1},
                                    {AnalyticsParameterKeys::MISSION_TYPE, "Passes"},
                                    {AnalyticsParameterKeys::MISSION_COMPLETED, false}};
    AnalyticsController::LogEvent(AnalyticsEvents::LEVEL_FAILED, 5.0f, &ended);
    AnalyticsController::LogEvent(AnalyticsEvents::STORE_OPENED);

    EXPECT_THAT(recording.Journal(),
                ElementsAre("SetLoggingEnabled", "SetSessionTrackingEnabled", "Initialize",
                            "LogEvent LEVEL_FAILED", "LogEvent STORE_OPENED"));
    const auto& calls = recording.Calls();
    EXPECT_TRUE(calls[0].enabled);
    EXPECT_TRUE(calls[1].enabled);
    EXPECT_EQ(calls[2].text, kValidKey);

    const auto events = recording.Events();
    // The same address shows that the map is passed through, not copied. An event logged without
    // one arrives with no map rather than an empty one.
    EXPECT_EQ(events[0].parametersAddress, &ended);
    ASSERT_TRUE(events[0].parameters.has_value());
    EXPECT_THAT(
        *events[0].parameters,
        ElementsAre(
            std::pair<std::string, eng::platform::AnalyticsValue>("Level_Number", 1),
            std::pair<std::string, eng::platform::AnalyticsValue>("Mission_Type", std::string("Passes")),
            std::pair<std::string, eng::platform::AnalyticsValue>("Mission_Completed", false)));
    EXPECT_FALSE(events[1].parameters.has_value());
}

TEST_F(AnalyticsControllerTest, AMalformedKeyStopsStartUpBeforeTheClientIsTouched) {
    testsupport::RecordingAnalytics recording;
    // The length is right but the letters are upper-case. The settings are loaded before the
    // client's switches are set, so the failure leaves no call behind.
    UseKey("0123456789ABCDEF0123456789ABCDEF");
    try {
        AnalyticsController::Instance();
        FAIL() << "a malformed key was accepted";
    } catch (const eng::DataError& error) {
        EXPECT_EQ(error.File(), "assets/AnalyticsSettings.asset.json");
        EXPECT_EQ(error.JsonPath(), "/fields/apiKey");
    }
    EXPECT_THAT(recording.Calls(), ::testing::IsEmpty());
}

TEST_F(AnalyticsControllerTest, TheKeyReachesNeitherTheLogNorTheEventFile) {
    UseKey(kValidKey);
    eng::ScopedLogCapture log;
    AnalyticsController::Instance();
    const AnalyticsParameters started{{AnalyticsParameterKeys::LEVEL_NUMBER, 2}};
    AnalyticsController::LogEvent(AnalyticsEvents::LEVEL_STARTED, {}, &started);

    // This log line and, further down, the event name must be present: they show that both outputs
    // were written, so the key's absence from them means something.
    EXPECT_TRUE(log.Contains("[Analytics] API key set", eng::LogLevel::Info));
    for (const eng::LogEntry& entry : log.Entries()) {
        EXPECT_THAT(entry.message, Not(HasSubstr(kValidKey)));
    }
    std::ifstream file(eng::platform::DesktopAnalyticsClient::FilePath());
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_THAT(written, HasSubstr("LEVEL_STARTED"));
    EXPECT_THAT(written, Not(HasSubstr(kValidKey)));
}

TEST(AnalyticsSettingsTest, TheShippedKeyIsEmptySoEventsStayOnTheDevice) {
    // Reads the project's content folder, not a temporary one. The macro has to be a string
    // literal, as it is joined to the path at compile time.
    ServicesTypes types;
    eng::Catalogue catalogue(VANTREL_SOURCE_DIR "/content", types);
    EXPECT_EQ(catalogue.Load<AnalyticsSettings>(AnalyticsSettings::RESOURCE_NAME)->apiKey, "");
}

TEST_F(AnalyticsControllerTest, LoadingAcceptsOnlyThirtyTwoLowerCaseHexDigits) {
    struct Case {
        const char* label;
        std::string key;
        bool valid;
    };
    // The refused keys mostly break one rule at a time: 31 and 33 characters miss the length,
    // while the padded key has 32 with its leading space and fails on that character alone.
    const std::vector<Case> cases{
        {"lower-case hex", kValidKey, true},
        {"empty", "", true},
        {"upper-case", "0123456789ABCDEF0123456789abcdef", false},
        {"one short", "0123456789abcdef0123456789abcde", false},
        {"one long", "0123456789abcdef0123456789abcdef0", false},
        {"not hex", "0123456789abcdefg123456789abcdef", false},
        {"padded", " 0123456789abcdef0123456789abcde", false},
    };
    for (const Case& c : cases) {
        UseKey(c.key);
        if (c.valid) {
            EXPECT_EQ(eng::Assets::Load<AnalyticsSettings>(AnalyticsSettings::RESOURCE_NAME)->apiKey, c.key)
                << c.label;
            continue;
        }
        try {
            eng::Assets::Load<AnalyticsSettings>(AnalyticsSettings::RESOURCE_NAME);
            ADD_FAILURE() << c.label << " was accepted";
        } catch (const eng::DataError& error) {
            EXPECT_EQ(error.File(), "assets/AnalyticsSettings.asset.json") << c.label;
            EXPECT_EQ(error.JsonPath(), "/fields/apiKey") << c.label;
            // The error names the file and the field but must not quote the key.
            EXPECT_THAT(error.what(), Not(HasSubstr(c.key))) << c.label;
        }
    }
}

TEST(AnalyticsDunkResultsTest, TakesTheFirstOutcomeThatApplies) {
    struct Case {
        bool failed, brokeBackboard, amazing;
        std::string expected;
    };
    // The first row sets all three flags and the next ones clear them from the left, which shows
    // the order: failed beats a broken backboard, and that beats amazing.
    const std::vector<Case> cases{
        {true, true, true, "Failed_Dunk"},
        {false, true, true, "Backboard_Breaker"},
        {false, false, true, "Amazing_Dunk"},
        {false, false, false, "Cool_Dunk"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsDunkResults::For(c.failed, c.brokeBackboard, c.amazing), c.expected);
    }
}

}  // namespace
