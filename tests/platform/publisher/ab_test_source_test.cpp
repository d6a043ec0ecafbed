#include "platform/publisher/ab_test_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "platform/data_directory.h"
#include "platform/publisher/logging_publisher_sdk.h"
#include "support/temp_dir.h"

namespace eng::platform {
namespace {

using Sorrel::Configs::ABTestRemoteConfig;

TEST(ABTestRemoteConfigTest, StartsWithThePublishersDefaults) {
    const ABTestRemoteConfig record;
    EXPECT_EQ(record.ABTestGAName, "Default");
    EXPECT_FALSE(record.DifficultParameters);
    EXPECT_FALSE(record.FailWhenObjectiveNotComplete);
    EXPECT_FALSE(record.FSBeforeWinScreen);
}

TEST(ABTestRemoteConfigTest, SetsAFieldByNameOrSaysWhatIsWrong) {
    struct Case {
        const char* name;
        const char* value;
        // Empty when the field is set.
        const char* fault;
    };
    const Case cases[] = {
        {"DifficultParameters", "true", ""},
        {"FailWhenObjectiveNotComplete", "true", ""},
        {"FSBeforeWinScreen", "true", ""},
        {"ABTestGAName", "Cohort B", ""},
        {"DifficultParameters", "True", "A/B flag DifficultParameters takes true or false, not 'True'"},
        {"DifficultParameters", "1", "A/B flag DifficultParameters takes true or false, not '1'"},
        {"difficultParameters", "true", "no A/B field named 'difficultParameters'"},
        {"", "true", "no A/B field named ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // A new record for each row, so a flag set by one row cannot pass for the result of the
        // next.
        ABTestRemoteConfig record;
        const auto fault = SetABTestField(record, c.name, c.value);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(fault, std::nullopt);
        } else {
            ASSERT_TRUE(fault.has_value());
            // Position 0 means the fault has to begin with the expected text; more may follow it.
            EXPECT_EQ(fault->find(c.fault), 0u) << *fault;
            // A refused value leaves the record as it was.
            EXPECT_EQ(record.ABTestGAName, "Default");
            EXPECT_FALSE(record.DifficultParameters);
        }
    }
    ABTestRemoteConfig record;
    ASSERT_EQ(SetABTestField(record, "FSBeforeWinScreen", "true"), std::nullopt);
    EXPECT_TRUE(record.FSBeforeWinScreen);
    EXPECT_FALSE(record.DifficultParameters) << "only the named field changes";
    // False is also the default, so the flag is first set to true; otherwise a call that did
    // nothing would pass.
    ASSERT_EQ(SetABTestField(record, "FSBeforeWinScreen", "false"), std::nullopt);
    EXPECT_FALSE(record.FSBeforeWinScreen);
}

// The shipped asset, the data directory's override file and the run's overrides, in that order.
struct Sources {
    Sources() {
        // Runs again for each test that makes a Sources, on the same global registry, so
        // registering the types has to be repeatable.
        RegisterPublisherTypes(TypeRegistry::Global());
        DataDirectory::Set(data.Path());
    }
    // The body runs before the members are destroyed, so Assets lets go of the catalogue while it
    // still exists.
    ~Sources() { Assets::Bind(nullptr); }

    // Takes the fields as the text of a JSON object and wraps them with the type name.
    void Ship(const std::string& fields) {
        content.Write("assets/ABTestRemoteConfig.asset.json",
                      R"({ "type": "Sorrel.Configs.ABTestRemoteConfig", "fields": )" + fields + " }");
        catalogue.emplace(content.Path());
        // Assets gets the address of the object inside the optional, so a Sources must stay where
        // it is after this call.
        Assets::Bind(&*catalogue);
    }

    testsupport::TempDir content;
    testsupport::TempDir data;
    // Empty until Ship is called, which is how a test runs without an asset. Declared last, it is
    // destroyed before the folder it was built on.
    std::optional<Catalogue> catalogue;
};

TEST(ABTestSourceTest, WithoutAssetOrFileTheRecordKeepsItsDefaults) {
    Sources sources;
    const ABTestRemoteConfig record = ReadABTestRecord({});
    EXPECT_EQ(record.ABTestGAName, "Default");
    EXPECT_FALSE(record.DifficultParameters);
}

TEST(ABTestSourceTest, TheFileOverridesTheAssetAndTheRunOverridesBoth) {
    Sources sources;
    // DifficultParameters goes from true here to false in the file and back to true for the run;
    // ABTestGAName goes from Shipped to Local and stays, as the run does not name it.
    sources.Ship(R"({ "ABTestGAName": "Shipped", "DifficultParameters": true, "FSBeforeWinScreen": true })");
    sources.data.Write(kABTestOverrideFile, R"({ "DifficultParameters": false, "ABTestGAName": "Local" })");

    const ABTestRemoteConfig fromFiles = ReadABTestRecord({});
    EXPECT_EQ(fromFiles.ABTestGAName, "Local");
    EXPECT_FALSE(fromFiles.DifficultParameters);
    EXPECT_TRUE(fromFiles.FSBeforeWinScreen) << "a field the file leaves out keeps the asset's value";

    const ABTestRemoteConfig forRun =
        ReadABTestRecord({{"DifficultParameters", "true"}, {"FSBeforeWinScreen", "false"}});
    EXPECT_EQ(forRun.ABTestGAName, "Local");
    EXPECT_TRUE(forRun.DifficultParameters);
    EXPECT_FALSE(forRun.FSBeforeWinScreen);
}

TEST(ABTestSourceTest, ABadOverrideEntryIsSkippedWithAWarningNamingIt) {
    Sources sources;
    // The first value is the text "true", not a JSON boolean, and is refused here although
    // SetABTestField takes that same text.
    sources.data.Write(kABTestOverrideFile,
                       R"({ "DifficultParameters": "true", "Bogus": true, "FSBeforeWinScreen": true })");
    ScopedLogCapture log;
    const ABTestRemoteConfig record = ReadABTestRecord({});
    EXPECT_FALSE(record.DifficultParameters);
    EXPECT_TRUE(record.FSBeforeWinScreen) << "the good entries still count";
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    // Bogus would come first in sorted order, so this also pins that the entries are handled in
    // the order of the file.
    EXPECT_NE(log.Entries()[0].message.find("abtest.json: DifficultParameters: expected true or false"),
              std::string::npos)
        << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[1].message.find("no A/B field named 'Bogus'"), std::string::npos)
        << log.Entries()[1].message;
}

TEST(ABTestSourceTest, AnOverrideFileThatIsNoObjectIsIgnoredWithAWarning) {
    Sources sources;
    // The text breaks off inside a literal, so it does not parse; the whole file then counts for
    // nothing and gives a single warning.
    sources.data.Write(kABTestOverrideFile, "{ \"DifficultParameters\": tru");
    ScopedLogCapture log;
    EXPECT_FALSE(ReadABTestRecord({}).DifficultParameters);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("not a JSON object"), std::string::npos);
}

TEST(ABTestSourceTest, TheStandInHandsTheRecordOverAsTheCurrentOne) {
    Sources sources;
    sources.Ship(R"({ "FailWhenObjectiveNotComplete": true })");
    LoggingPublisherSdk::SetRunOverrides({{"ABTestGAName", "Run"}});
    ScopedLogCapture log;
    PublisherSdk::Instance().InitializeABTest();
    // The run overrides are static and would otherwise reach later tests in the same process.
    LoggingPublisherSdk::SetRunOverrides({});

    const ABTestRemoteConfig& current = ABTestRemoteConfig::Current();
    EXPECT_TRUE(current.FailWhenObjectiveNotComplete);
    EXPECT_EQ(current.ABTestGAName, "Run");
    ASSERT_EQ(log.Entries().size(), 1u);
    // The log spells the flags True and False, a form SetABTestField refuses, so values copied
    // from this line need lower case.
    EXPECT_EQ(log.Entries()[0].message,
              "[PublisherSdk] A/B test Run: DifficultParameters False, FailWhenObjectiveNotComplete True, "
              "FSBeforeWinScreen False");
}

}  // namespace
}  // namespace eng::platform
