/*
 * Checks how the shared localization table is filled, read and emptied. Each test writes JSON to a
 * temporary folder and gives Load that file, a display name that error messages quote, and a
 * language code. Get then reads through static calls, so a loaded table stays in place until
 * another successful load or Clear.
 */
#include "engine/text/localization.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "support/temp_dir.h"

namespace localization_test {

TEST(Localization, GivesTheTextOfAKeyAndShowsAMissingKeyAsItselfWarningOnce) {
    testsupport::TempDir folder;
    eng::Localization::Load(folder.Write("en.json", R"({"greeting": "Hello", "count": "{0} coins"})"),
                            "text/en.json", "en");
    EXPECT_EQ(eng::Localization::Language(), "en");
    EXPECT_EQ(eng::Localization::Get("greeting"), "Hello");
    EXPECT_EQ(eng::Localization::Get("count"), "{0} coins");
    // The capture begins after the successful lookups, so the count of 1 comes from two lookups of
    // the same missing key.
    eng::ScopedLogCapture log;
    EXPECT_EQ(eng::Localization::Get("farewell"), "farewell");
    EXPECT_EQ(eng::Localization::Get("farewell"), "farewell");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("'farewell'"));
    eng::Localization::Clear();
    EXPECT_EQ(eng::Localization::Get("greeting"), "greeting");
}

TEST(Localization, AFaultyFileNamesItselfAndTheKeyAndKeepsTheTableBefore) {
    struct Case {
        const char* name;
        const char* json;
        const char* where;
    };
    const Case cases[] = {
        {"not an object", R"(["Hello"])", "text/xx.json: expected an object"},
        {"a number for a text", R"({"a": "A", "b": 2})", "/b"},
        {"a second placeholder", R"({"a": "{0} of {1}"})", "/a"},
        {"a broken placeholder", R"({"a": "{0"})", "/a"},
        {"broken JSON", R"({"a": )", "text/xx.json"},
    };
    testsupport::TempDir folder;
    eng::Localization::Load(folder.Write("en.json", R"({"kept": "Kept"})"), "text/en.json", "en");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            eng::Localization::Load(folder.Write("xx.json", c.json), "text/xx.json", "xx");
            ADD_FAILURE() << "loaded";
        } catch (const eng::DataError& fault) {
            EXPECT_NE(std::string(fault.what()).find(c.where), std::string::npos) << fault.what();
        }
        // Runs after each refused file: the table loaded first must answer as before, so a failed
        // Load may not empty it.
        EXPECT_EQ(eng::Localization::Get("kept"), "Kept");
    }
}

}  // namespace localization_test
