/*
 * Checks the store in normal use, through its own calls and the files it leaves: defaults, shared
 * objects, replaced and null values, backups, a failed save, kind checks and the making of the
 * process-wide instance. Reading an absent key stores the default passed in, so a read can change
 * what the next save writes. Values stay in memory until Save(), and several tests open a second
 * store on the same directory to see what a restart would find.
 */
#include "commons/data/persistence.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "commons/data/common_data.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "persistence_fixture.h"
#include "platform/data_directory.h"

namespace quellon::Commons::Data {
namespace {

using PersistenceTest = PersistenceFixture;

TEST_F(PersistenceTest, FirstRunStoresTheDefaultAndTheNextSaveWritesIt) {
    auto store = Open();
    EXPECT_EQ(store->GetData<std::int32_t>(CommonData::LevelIndex, 0), 0);
    EXPECT_FALSE(Exists("playerData.dat")) << "reading alone writes nothing";

    store->Save();
    const eng::save::RootMap saved = ReadFile("playerData.dat");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].first, CommonData::LevelIndex);
    EXPECT_EQ(saved[0].second, Int(0));
}

TEST_F(PersistenceTest, TheFirstDefaultWinsAcrossReadsAndRestarts) {
    {
        // The block destroys this store before the next one opens, so the values can reach the
        // second store only through the file.
        auto store = Open();
        EXPECT_EQ(store->GetData<std::int32_t>(CommonData::SoftCurrency, 100), 100);
        // The read above stored 100, so the default passed from here on is ignored: 250 here and 7
        // after the restart both give 100.
        EXPECT_EQ(store->GetData<std::int32_t>(CommonData::SoftCurrency, 250), 100);
        EXPECT_FALSE(store->GetData<bool>(2, false));
        EXPECT_FALSE(store->GetData<bool>(2, true));
        EXPECT_EQ(
            *store->GetData<std::string>(CommonData::Player, std::make_shared<std::string>("PlayerDefault")),
            "PlayerDefault");
        store->Save();
    }
    auto store = Open();
    EXPECT_EQ(store->GetData<std::int32_t>(CommonData::SoftCurrency, 7), 100);
    EXPECT_FALSE(store->GetData<bool>(2, true));
    EXPECT_EQ(*store->GetData<std::string>(CommonData::Player, std::make_shared<std::string>("Other")),
              "PlayerDefault");
}

TEST_F(PersistenceTest, ChangesToReturnedObjectsReachTheNextSaveWithoutSetData) {
    {
        auto store = Open();
        auto stars = std::make_shared<IntMap>();
        EXPECT_EQ(store->GetData<IntMap>(3, stars), stars) << "the stored default is the caller's object";
        (*stars)[0] = 3;
        // Both pointers lead to one map, so the entry 0 to 3 written through stars and the entry 1
        // to 2 written through again end up together in the save.
        auto again = store->GetData<IntMap>(3, std::make_shared<IntMap>());
        EXPECT_EQ(again, stars) << "a later read returns the stored object, not the new default";
        (*again)[1] = 2;

        auto name = store->GetData<std::string>(CommonData::Player, std::make_shared<std::string>("a"));
        *name = "PlayerGold";
        // Writes the objects as they are at this moment, so the edits above have to come first.
        store->Save();
    }
    auto store = Open();
    EXPECT_EQ(*store->GetData<IntMap>(3, nullptr), (IntMap{{0, 3}, {1, 2}}));
    EXPECT_EQ(*store->GetData<std::string>(CommonData::Player, nullptr), "PlayerGold");
}

TEST_F(PersistenceTest, SetDataReplacesAndANullReadsBackAsNull) {
    {
        auto store = Open();
        store->SetData<std::int32_t>(CommonData::LevelIndex, 4);
        store->SetData<std::int32_t>(CommonData::LevelIndex, 5);
        auto stars = std::make_shared<IntMap>(IntMap{{2, 1}});
        store->SetData(3, stars);
        EXPECT_EQ(store->GetData<IntMap>(3, nullptr), stars);
        store->SetData<std::string>(31, nullptr);
        // A stored null counts as present, so the default "x" is not used, neither here nor after
        // the restart.
        EXPECT_EQ(store->GetData<std::string>(31, std::make_shared<std::string>("x")), nullptr);
        store->Save();
    }
    auto store = Open();
    EXPECT_EQ(store->GetData<std::int32_t>(CommonData::LevelIndex, 0), 5);
    EXPECT_EQ(store->GetData<std::string>(31, std::make_shared<std::string>("x")), nullptr);
    EXPECT_EQ(*store->GetData<IntMap>(3, nullptr), (IntMap{{2, 1}}));
}

TEST_F(PersistenceTest, ASmallerMapSavedOverALargerFileReadsBackAsTheSmallerMap) {
    auto small = Open();  // read while there is no file yet
    auto large = Open();
    // 300 strings of 64 characters make at least 19200 bytes. If the smaller save were written
    // over them without cutting the file, the old tail would remain.
    for (std::int32_t key = 100; key < 400; ++key)
        large->SetData(key, std::make_shared<std::string>(64, 'x'));
    large->Save();

    small->SetData<std::int32_t>(CommonData::LevelIndex, 1);
    // Writes the map this store holds in memory and does not merge it with the file, so none of
    // the 300 keys saved by the other store survive.
    small->Save();
    const eng::save::RootMap saved = ReadFile("playerData.dat");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (std::pair<std::int32_t, eng::save::Value>(CommonData::LevelIndex, Int(1))));
}

TEST_F(PersistenceTest, EachSaveKeepsThePreviousOneAsTheBackup) {
    auto store = Open();
    store->SetData<std::int32_t>(CommonData::LevelIndex, 1);
    store->Save();
    // The first save found no earlier file to keep. The second moves level 1 to the backup, and
    // the third replaces that with level 2.
    EXPECT_FALSE(Exists("playerData.dat.bak"));
    store->SetData<std::int32_t>(CommonData::LevelIndex, 2);
    store->Save();
    store->SetData<std::int32_t>(CommonData::LevelIndex, 3);
    store->Save();
    EXPECT_EQ(ReadFile("playerData.dat")[0].second, Int(3));
    EXPECT_EQ(ReadFile("playerData.dat.bak")[0].second, Int(2));
    EXPECT_FALSE(Exists("playerData.dat.tmp"));
}

TEST_F(PersistenceTest, AFailedSaveIsLoggedAndTheStoreKeepsItsValues) {
    // The data directory's place is taken by a file, so nothing can be written there.
    const testsupport::TempDir other;
    const auto blocked = other.Write("blocked", "a file, not a directory");
    eng::ScopedLogCapture log;
    Persistence unwritable(blocked, kinds);
    unwritable.SetData<std::int32_t>(CommonData::LevelIndex, 8);
    // The failure must not escape as an exception; it shows only in the log, and the value 8 can
    // still be read afterwards.
    unwritable.Save();
    EXPECT_TRUE(log.Contains("not saved", eng::LogLevel::Error));
    EXPECT_EQ(unwritable.GetData<std::int32_t>(CommonData::LevelIndex, 0), 8);
}

// Each stored value read as each wrong kind, straight after storing it and after a restart.
TEST_F(PersistenceTest, ReadingAKeyAsAnotherKindIsAnInvalidCast) {
    {
        auto store = Open();
        store->SetData<std::int32_t>(1, 5);
        store->SetData<bool>(2, true);
        store->SetData(3, std::make_shared<std::string>("text"));
        store->SetData(4, std::make_shared<IntMap>());
        store->SetData<std::string>(5, nullptr);
        store->Save();
    }
    // The kind is a template argument and cannot be table data, so each row wraps its read in a
    // function. The key in a row refers to the values stored under 1 to 5 above.
    struct Case {
        const char* read;
        std::function<void(Persistence&)> get;
    };
    const Case cases[] = {
        {"int as bool", [](Persistence& s) { s.GetData<bool>(1, false); }},
        {"int as string", [](Persistence& s) { s.GetData<std::string>(1, nullptr); }},
        {"bool as int", [](Persistence& s) { s.GetData<std::int32_t>(2, 0); }},
        {"string as int", [](Persistence& s) { s.GetData<std::int32_t>(3, 0); }},
        {"string as map", [](Persistence& s) { s.GetData<IntMap>(3, nullptr); }},
        {"map as string", [](Persistence& s) { s.GetData<std::string>(4, nullptr); }},
        {"null as int", [](Persistence& s) { s.GetData<std::int32_t>(5, 0); }},
        {"null as bool", [](Persistence& s) { s.GetData<bool>(5, false); }},
    };
    auto fresh = Open();  // values as read from the file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_THROW(c.get(*fresh), eng::InvalidCastError);
    }
    // The failed reads changed nothing.
    EXPECT_EQ(fresh->GetData<std::int32_t>(1, 0), 5);
    EXPECT_EQ(*fresh->GetData<std::string>(3, nullptr), "text");
    // Key 5 was stored as a null string, yet reading it as a map gives null and not the empty map
    // passed as default. Only int and bool, which have no null, refuse it in the table above.
    EXPECT_EQ(fresh->GetData<IntMap>(5, std::make_shared<IntMap>()), nullptr)
        << "a null is null of every kind";
}

TEST_F(PersistenceTest, AKindThatWasNeverRegisteredIsRefused) {
    auto store = Open();
    // Nothing is stored under key 40, so it is the type asked for that is refused, not a stored
    // value. That is why the error differs from the InvalidCastError of a registered kind that
    // does not match.
    EXPECT_THROW(store->GetData<std::vector<int>>(40, nullptr), eng::InvalidOperationError);
    EXPECT_THROW(store->SetData(40, std::make_shared<double>(1.0)), eng::InvalidOperationError);
}

// A line logged while the save is read may itself reach for the store, as a sink that reports to
// analytics does: it gets the store being read instead of waiting on itself.
class StoreReadingSink final : public eng::ILogSink {
  public:
    void Write(eng::LogLevel, std::string_view, const eng::Object*) override {
        // In the test below this runs while the outer Instance() call is still reading the save.
        seen = &Persistence::Instance();
    }
    // Stays null if no line is logged, so the comparison with the real store then fails as well.
    Persistence* seen = nullptr;
};

// In a fresh process with an alarm: the store is made once per process, and a deadlock must fail, not hang.
TEST(PersistenceDeathTest, TheStoreIsPublishedBeforeItIsRead) {
    // The threadsafe style runs the test binary again for the child, so the child does not inherit
    // a store that an earlier test has already made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The bad file, the data directory and the sink all have to be in place before Instance(),
    // because the first call does the reading. A deadlock ends in SIGALRM after 5 seconds, which
    // is not an exit with code 0, so the test fails. std::exit does not run the destructors of
    // locals, hence the directory is removed by hand before it.
    EXPECT_EXIT(
        {
            alarm(5);
            testsupport::TempDir dir;
            dir.Write(Persistence::kFileName, "not a save");  // reading it logs a warning
            eng::platform::DataDirectory::Set(dir.Path());
            StoreReadingSink sink;
            eng::Log::SetSink(&sink);
            Persistence& store = Persistence::Instance();
            eng::Log::SetSink(nullptr);
            const bool published = sink.seen == &store;
            std::filesystem::remove_all(dir.Path());
            std::exit(published ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quellon::Commons::Data
