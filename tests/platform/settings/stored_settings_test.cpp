/*
 * Checks StoredSettings through the settings.json it keeps in a given directory. Values are set,
 * saved and read back through a second store on the same directory, or a hand-written file is
 * loaded to see how odd content is treated. The last test covers the shared instance, which
 * follows the process-wide data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "platform/data_directory.h"
#include "platform/settings/stored_settings.h"
#include "support/temp_dir.h"

namespace {

using eng::platform::StoredSettings;

TEST(StoredSettingsTest, ValuesSurviveARestartOnlyOnceSaved) {
    testsupport::TempDir dir;
    {
        // The inner scope ends this store before the next one opens, so the second sees only what
        // reached the disk. The value set after Save also shows that destruction does not save.
        StoredSettings settings(dir.Path());
        settings.SetInt("SorrelHapticDisabled", 1);
        settings.SetString("name", "Ünïcode ☃");
        settings.SetInt("gone", 5);
        settings.DeleteKey("gone");
        settings.Save();
        settings.SetInt("unsaved", 3);
    }
    StoredSettings settings(dir.Path());
    EXPECT_EQ(settings.GetInt("SorrelHapticDisabled"), 1);
    EXPECT_EQ(settings.GetString("name"), "Ünïcode ☃");
    EXPECT_FALSE(settings.HasKey("gone"));
    EXPECT_FALSE(settings.HasKey("unsaved"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json.tmp"));
}

TEST(StoredSettingsTest, AnAbsentKeyOrAValueOfAnotherKindGivesTheDefault) {
    testsupport::TempDir dir;
    // 9999999999 is above 2147483647, the largest 32-bit int, so "big" must give the default and
    // not a truncated number; 1.5 is likewise not rounded.
    dir.Write("settings.json", R"({ "text": "7", "number": 7, "big": 9999999999, "fraction": 1.5 })");
    StoredSettings settings(dir.Path());
    EXPECT_EQ(settings.GetInt("missing", 4), 4);
    EXPECT_EQ(settings.GetInt("text", 4), 4);
    EXPECT_EQ(settings.GetInt("big", 4), 4);
    EXPECT_EQ(settings.GetInt("fraction", 4), 4);
    EXPECT_EQ(settings.GetString("number", "d"), "d");
    EXPECT_EQ(settings.GetInt("number"), 7);
    // HasKey looks at presence alone, even where GetInt falls back to the default.
    EXPECT_TRUE(settings.HasKey("fraction"));

    // Setting a key replaces a value of another kind.
    settings.SetInt("text", 8);
    EXPECT_EQ(settings.GetInt("text"), 8);
}

TEST(StoredSettingsTest, ABadFileIsKeptAsideAndIgnored) {
    // The first two texts do not parse; the last two are valid JSON whose top level is not an
    // object.
    for (const char* text : {"not json at all", R"({ "cut": )", R"([1, 2])", "\"just text\""}) {
        SCOPED_TRACE(text);
        testsupport::TempDir dir;
        dir.Write("settings.json.corrupt-1", "an earlier bad file");
        dir.Write("settings.json", text);
        // The capture starts before the store is opened, so it is there for the warning about the
        // bad file.
        eng::ScopedLogCapture log;

        StoredSettings settings(dir.Path());
        EXPECT_FALSE(settings.HasKey("cut"));
        EXPECT_TRUE(log.Contains("settings.json.corrupt-2", eng::LogLevel::Warning));
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json"));

        settings.SetInt("after", 1);
        settings.Save();
        // A new store reads the file again, which proves that saving works after the bad one was
        // moved.
        EXPECT_EQ(StoredSettings(dir.Path()).GetInt("after"), 1);
    }
}

TEST(StoredSettingsTest, TheSharedStoreIsTheOneOfTheCurrentDataDirectory) {
    testsupport::TempDir first;
    testsupport::TempDir second;
    eng::platform::DataDirectory::Set(first.Path());
    StoredSettings::Instance().SetInt("key", 1);
    StoredSettings::Instance().Save();
    EXPECT_EQ(StoredSettings::Instance().GetInt("key"), 1);

    eng::platform::DataDirectory::Set(second.Path());
    EXPECT_FALSE(StoredSettings::Instance().HasKey("key"));
    eng::platform::DataDirectory::Set(first.Path());
    // The key was saved, so it is found whether the store was kept or loaded again.
    EXPECT_EQ(StoredSettings::Instance().GetInt("key"), 1);
    // The directory is shared by the whole process, so it is put back for the tests that follow.
    eng::platform::DataDirectory::Set(eng::platform::DataDirectory::Default());
}

}  // namespace
