/*
 * Checks what opening a store does with saves that are damaged, missing, interrupted or partly
 * unusable. The table test builds the main, backup and temporary files with Make, opens a store,
 * and checks the level it reads, the files kept aside and the log. The later tests cover a deleted
 * save, the numbering of kept files, values of the wrong kind, and the order of entries. Damage to
 * the whole file sends the store to the backup, while a value of the wrong kind costs only its own
 * entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "persistence_fixture.h"
#include "platform/save/save_json.h"

namespace quellon::Commons::Data {
namespace {

// None means that no file is written at all, while Empty means a file of zero bytes. Make returns
// an empty string for both, so the test has to check for None itself before writing.
enum class Content { None, Good, Garbage, Truncated, Empty, NotAMap };

// A well-formed stream whose root is a string, not a map.
const std::string kStringRoot =
    std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17) +
    std::string("\x06\x01\x00\x00\x00\x01x\x0b", 8);

class PersistenceRecoveryTest : public PersistenceFixture {
  protected:
    // The level reaches the result only for Good and Truncated; the other contents are the same
    // whatever level is passed.
    std::string Make(Content content, std::int32_t level) const {
        eng::save::RootMap root{{CommonData::LevelIndex, Int(level)}};
        switch (content) {
            case Content::None:
                return {};
            case Content::Good:
                return Encode(root);
            case Content::Garbage:
                return "this is no save file \x01\x02\x03";
            case Content::Truncated: {
                // Adds 49 entries under keys 20001 to 20049, so the stream has 50 entries and the
                // cut at half its size takes away a good part of them.
                for (std::int32_t key = 1; key < 50; ++key)
                    root.emplace_back(20000 + key, Int(key));
                const std::string whole = Encode(root);
                return whole.substr(0, whole.size() / 2);
            }
            case Content::Empty:
                return "";
            case Content::NotAMap:
                return kStringRoot;
        }
        // Reached only by a value outside the enum, since each enumerator returns above.
        return {};
    }
};

// The backup stands in for a save that cannot be decoded, never for one that is missing: a save deleted on
// purpose stays deleted. A missing save with a complete temporary file beside it is a save interrupted
// just before its last rename, which is finished.
TEST_F(PersistenceRecoveryTest, AnUnreadableSaveIsKeptAsideAndTheBackupTriedBeforeStartingEmpty) {
    struct Case {
        const char* name;
        Content main;
        Content backup;
        Content temporary;
        std::int32_t expectedLevel;  // the main file holds 7, the backup 5, the temporary 9; -1: empty
        // The main file's name has to come first, because the check of the kept bytes compares
        // front() with the main file's content.
        std::vector<std::string> keptAside;
    };
    // The level read tells which file was used. A truncated save beside a good backup gives 5, but
    // the same backup with no main file gives -1, because a missing save does not call for the
    // backup. A complete temporary gives 9 only when the main file is missing; beside a good save
    // it is ignored and the level is 7.
    const Case cases[] = {
        {"garbage", Content::Garbage, Content::None, Content::None, -1, {"playerData.dat.corrupt-1"}},
        {"truncated", Content::Truncated, Content::None, Content::None, -1, {"playerData.dat.corrupt-1"}},
        {"empty file", Content::Empty, Content::None, Content::None, -1, {"playerData.dat.corrupt-1"}},
        {"root is not a map",
         Content::NotAMap,
         Content::None,
         Content::None,
         -1,
         {"playerData.dat.corrupt-1"}},
        {"corrupt save, good backup",
         Content::Truncated,
         Content::Good,
         Content::None,
         5,
         {"playerData.dat.corrupt-1"}},
        {"no save, good backup", Content::None, Content::Good, Content::None, -1, {}},
        {"both bad",
         Content::Garbage,
         Content::NotAMap,
         Content::None,
         -1,
         {"playerData.dat.corrupt-1", "playerData.dat.bak.corrupt-1"}},
        {"good save, bad backup", Content::Good, Content::Garbage, Content::None, 7, {}},
        {"no save, complete temporary", Content::None, Content::Good, Content::Good, 9, {}},
        {"no save, half-written temporary", Content::None, Content::Good, Content::Truncated, -1, {}},
        {"good save, complete temporary", Content::Good, Content::Good, Content::Good, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files kept aside by the case before would shift the numbering: with a corrupt-1 still in
        // place, the next bad save would become corrupt-2 and the expected names would not match.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        if (c.main != Content::None) WriteFile("playerData.dat", Make(c.main, 7));
        if (c.backup != Content::None) WriteFile("playerData.dat.bak", Make(c.backup, 5));
        if (c.temporary != Content::None) WriteFile("playerData.dat.tmp", Make(c.temporary, 9));
        // Built again with Make, because the check needs the bytes as they were before the store
        // opened the directory.
        const std::string mainBytes = Make(c.main, 7);

        // Capturing has to start before Open(), since the warnings come while the save is being
        // read.
        eng::ScopedLogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetData<std::int32_t>(CommonData::LevelIndex, -1), c.expectedLevel);
        for (const std::string& name : c.keptAside) {
            EXPECT_TRUE(Exists(name)) << name;
            EXPECT_TRUE(log.Contains(name, eng::LogLevel::Warning)) << name;
        }
        if (!c.keptAside.empty()) {
            const auto kept = eng::platform::SafeFile::Read(PathOf(c.keptAside.front()));
            EXPECT_EQ(std::string(kept->begin(), kept->end()), mainBytes) << "kept aside byte for byte";
        }
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        // A finished save is in place at once; a temporary file is never read a second time.
        if (c.expectedLevel == 9) {
            const auto finished = eng::platform::SafeFile::Read(PathOf("playerData.dat"));
            ASSERT_TRUE(finished.has_value());
            EXPECT_EQ(std::string(finished->begin(), finished->end()), Make(Content::Good, 9));
        }
        // Holds in each case, whether the temporary was finished into a save, half-written, or
        // left over beside a good save.
        EXPECT_FALSE(Exists("playerData.dat.tmp"));

        // The store works on afterwards, and the next start reads what it saved without complaint.
        store->SetData<std::int32_t>(CommonData::SoftCurrency, 42);
        store->Save();
        // Drops the warnings of the first start, so the empty log expected below speaks for the
        // second start alone.
        log.Clear();
        EXPECT_EQ(Open()->GetData<std::int32_t>(CommonData::SoftCurrency, 0), 42);
        EXPECT_EQ(log.Entries().size(), 0u);
        for (const std::string& name : c.keptAside)
            EXPECT_TRUE(Exists(name)) << name << " is kept after saving";
    }
}

// Deleting the save between two runs starts the game afresh, whatever was saved before.
TEST_F(PersistenceRecoveryTest, ASaveDeletedOnPurposeStaysDeleted) {
    auto first = Open();
    first->SetData<std::int32_t>(CommonData::LevelIndex, 3);
    first->Save();
    // The second save is what creates the backup, which then holds level 3. Reading 3 at the end
    // would mean the backup had been used; -1 is the default passed in, so it shows that nothing
    // was loaded.
    first->SetData<std::int32_t>(CommonData::LevelIndex, 4);
    first->Save();
    ASSERT_TRUE(Exists("playerData.dat.bak"));

    std::filesystem::remove(PathOf("playerData.dat"));

    EXPECT_EQ(Open()->GetData<std::int32_t>(CommonData::LevelIndex, -1), -1);
}

TEST_F(PersistenceRecoveryTest, AnotherBadSaveDoesNotReplaceTheOneKeptAsideBefore) {
    WriteFile("playerData.dat", "first bad file");
    // Opening is enough to move the bad file aside, so the store is dropped at once. The second
    // bad file finds corrupt-1 taken and goes to corrupt-2.
    Open();
    WriteFile("playerData.dat", "second bad file");
    Open();
    const auto first = eng::platform::SafeFile::Read(PathOf("playerData.dat.corrupt-1"));
    const auto second = eng::platform::SafeFile::Read(PathOf("playerData.dat.corrupt-2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::string(first->begin(), first->end()), "first bad file");
    EXPECT_EQ(std::string(second->begin(), second->end()), "second bad file");
}

TEST_F(PersistenceRecoveryTest, AValueOfTheWrongKindUnderAKnownKeyIsDroppedAndOthersAreKeptAsRead) {
    // Binding a key to a kind lets the store check the entry while loading, before anything asks
    // for it. Keys 20000 and 20001 stay unbound, so their entries are kept as they were read.
    kinds.AddKey<std::int32_t>(CommonData::LevelIndex);
    kinds.AddKey<std::string>(CommonData::Player);
    kinds.AddKey<std::int32_t>(CommonData::SoftCurrency);
    auto list = std::make_shared<eng::save::StringList>();
    list->items = {"a", std::nullopt, ""};
    const eng::save::RootMap file{
        {9, eng::save::Primitive{eng::save::PrimitiveType::Double, 0.5}},  // reserved
        {CommonData::LevelIndex, eng::save::Primitive{eng::save::PrimitiveType::Int64, std::int64_t{5}}},
        {4, list},  // reserved
        {CommonData::SoftCurrency, Int(30)},
        {CommonData::Player, Int(3)},
        {20000, eng::save::Primitive{eng::save::PrimitiveType::UInt64, std::uint64_t{1} << 40}},  // unknown
        {20001, eng::save::Null{}},
    };
    WriteFile("playerData.dat", Encode(file));

    eng::ScopedLogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Contains("key 10000 holds Int64, not int; dropped", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("key 10002 holds Int32, not string; dropped", eng::LogLevel::Warning));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    // The Int64 5 is not narrowed to an int: the entry is gone, so the read returns the default 1
    // and stores it.
    EXPECT_EQ(store->GetData<std::int32_t>(CommonData::LevelIndex, 1), 1);
    EXPECT_EQ(store->GetData<std::int32_t>(CommonData::SoftCurrency, 0), 30);
    // Key 20000 was loaded without complaint as a UInt64; only asking for it as an int fails, and
    // the entry is still there for the save.
    EXPECT_THROW(store->GetData<std::int32_t>(20000, 0), eng::InvalidCastError);
    store->Save();

    const eng::save::RootMap saved = ReadFile("playerData.dat");
    // Entries 1 and 4 of the file were dropped. LevelIndex comes back last, not in its old second
    // place, because the default was stored after loading. Player was never read again, so it
    // stays absent.
    const eng::save::RootMap expected{
        file[0], file[2], file[3], file[5], file[6], {CommonData::LevelIndex, Int(1)},
    };
    // Compared as JSON, so the list decoded from the file need not be the same object as the one
    // built above.
    EXPECT_EQ(eng::save::ToJson(saved), eng::save::ToJson(expected));
}

// The root keys 10001, 3, 2, 10002, 31 are not sorted, so a store that ordered its root map would
// fail here. Only 3 and 10001 are read; the other entries go from load to save without being asked
// for.
TEST_F(PersistenceRecoveryTest, ASaveReadAndWrittenUnchangedIsTheSameMapInTheSameOrder) {
    auto map = std::make_shared<eng::save::IntMap>();
    map->entries = {{5, 1}, {2, 3}};
    const eng::save::RootMap file{
        {10001, Int(12)},
        {3, map},
        {2, eng::save::Primitive::Boolean(true)},
        {10002, std::string("PlayerDefault")},
        {31, eng::save::Null{}},
    };
    WriteFile("playerData.dat", Encode(file));
    auto store = Open();
    store->GetData<IntMap>(3, nullptr);  // converted into the store's kind and back
    store->GetData<std::int32_t>(10001, 0);
    store->Save();
    auto sorted = std::make_shared<eng::save::IntMap>();
    sorted->entries = {{2, 3}, {5, 1}};
    eng::save::RootMap expected = file;
    expected[1].second = sorted;  // the int map keeps its entries by key
    EXPECT_EQ(eng::save::ToJson(ReadFile("playerData.dat")), eng::save::ToJson(expected));
}

}  // namespace
}  // namespace quellon::Commons::Data
