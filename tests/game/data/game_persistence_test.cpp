/*
 * Checks how the game's records travel between memory and the save file playerData.dat. Tests open
 * a Persistence over a temporary directory, change or read records through it, save, and then
 * either open a second store or decode the file themselves. ReadFile and WriteFile use the save
 * codec directly, so a test can inspect or prepare file contents that Persistence would not
 * produce. The record kinds have to be registered before any of this, as both paths look them up
 * in the same registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commons/data/persistence.h"
#include "engine/core/log.h"
#include "game/data/persistence_data.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/progression/zone_persistence.h"
#include "game/store/store_persistence.h"
#include "platform/save/save_json.h"
#include "platform/save/save_reader.h"
#include "platform/save/save_writer.h"
#include "platform/settings/safe_file.h"
#include "support/temp_dir.h"

namespace quellon::Vantrel::Data {
namespace {

using Commons::Data::Persistence;
using ZoneType = ZoneSystem::ZoneType;

// The game's store over a temporary data directory.
class GamePersistenceTest : public testing::Test {
  protected:
    // Registration comes before any test body, because the codec has to know the record kinds
    // before a store is opened or StoreKind is called.
    GamePersistenceTest() { RegisterPersistenceKinds(); }

    // Every call builds a new store on the same directory, so a second one knows just what the
    // first has saved.
    std::unique_ptr<Persistence> Open() const { return std::make_unique<Persistence>(dir.Path()); }
    const eng::save::KindRegistry& Codec() const { return Persistence::Kinds().Codec(); }
    // Returns an empty string if the file cannot be read. The content is binary, so the string may
    // hold zero bytes and must be handled by its size.
    std::string FileBytes() const {
        const auto bytes = eng::platform::SafeFile::Read(dir.Path() / "playerData.dat");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    // Decodes the file without a Persistence, so nothing is dropped, filled in or converted on the
    // way.
    eng::save::RootMap ReadFile() const {
        const std::string bytes = FileBytes();
        return eng::save::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                               Codec());
    }
    // Puts a hand-made root map in place as the save file. It must run before Open for the store
    // to load it.
    void WriteFile(const eng::save::RootMap& root) const {
        const std::vector<std::uint8_t> bytes = eng::save::Write(root, Codec());
        dir.Write("playerData.dat", std::string(bytes.begin(), bytes.end()));
    }
    // The lookup result is dereferenced unchecked, which relies on the registration in the
    // constructor.
    const eng::save::RecordKind& StoreKind() const { return *Codec().FindRecord("quellon.StorePersistence"); }

    testsupport::TempDir dir;
};

// Edits made through the pointer GetData returns must be saved without a SetData call, so the
// store and the caller have to share one record.
TEST_F(GamePersistenceTest, ChangesToTheStoredRecordsReachTheNextSave) {
    {
        auto store = Open();
        // There is no file yet, so the default passed in becomes the stored record.
        auto skins = store->GetData<StorePersistence>(PersistenceData::StorePersistence,
                                                      std::make_shared<StorePersistence>());
        EXPECT_TRUE(skins->unlockedSkins.empty());
        // A new record already has three equip slots, all empty.
        EXPECT_EQ(skins->currentSkins, std::vector<std::string>(3));
        skins->unlockedSkins = {"Default Ball Skin", "Fire"};
        skins->currentSkins[1] = "Default Shooter Skin";
        skins->currentUnlockSkin = "Ice";
        skins->currentUnlockSkinZoneLevel = 2;

        auto zones = store->GetData<ZonePersistence>(PersistenceData::ZonePersistence,
                                                     std::make_shared<ZonePersistence>());
        zones->unlockedZoneTypes = {ZoneType::City, ZoneType::Beach, ZoneType::Indoor};
        // The block ends after this, so the first store is gone before the second one reads the
        // file.
        store->Save();
    }
    auto store = Open();
    // The default is null here, so a record that comes back must have been read from the file.
    const auto skins = store->GetData<StorePersistence>(PersistenceData::StorePersistence, nullptr);
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->unlockedSkins, (std::vector<std::string>{"Default Ball Skin", "Fire"}));
    // Slots 0 and 2 were never set and return as empty strings, not as missing elements.
    EXPECT_EQ(skins->currentSkins, (std::vector<std::string>{"", "Default Shooter Skin", ""}));
    EXPECT_EQ(skins->currentUnlockSkin, "Ice");
    EXPECT_EQ(skins->currentUnlockSkinZoneLevel, 2);
    const auto zones = store->GetData<ZonePersistence>(PersistenceData::ZonePersistence, nullptr);
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->unlockedZoneTypes,
              (std::vector<ZoneType>{ZoneType::City, ZoneType::Beach, ZoneType::Indoor}));
}

// Type, assembly and member names are part of the file format, so renaming one would leave
// existing saves unreadable under the new name.
TEST_F(GamePersistenceTest, TheFileNamesTheRecordsAsTheGameDeclaresThem) {
    auto store = Open();
    auto skins = store->GetData<StorePersistence>(PersistenceData::StorePersistence,
                                                  std::make_shared<StorePersistence>());
    skins->currentSkins[1] = "Shooter";
    store->GetData<ZonePersistence>(PersistenceData::ZonePersistence, std::make_shared<ZonePersistence>())
        ->unlockedZoneTypes = {ZoneType::Forest};
    store->Save();

    const std::string bytes = FileBytes();
    for (const char* name : {"quellon.StorePersistence", "quellon.ZonePersistence", "Vantrel.Game",
                             "quellon.ZoneSystem+ZoneType", "unlockedSkins", "currentSkins",
                             "currentUnlockSkin", "currentUnlockSkinZoneLevel", "unlockedZoneTypes"}) {
        // The names are searched for in the raw bytes, which also shows that they are stored as
        // plain text.
        EXPECT_NE(bytes.find(name), std::string::npos) << name;
    }
    const eng::save::RootMap saved = ReadFile();
    // Two records were stored, and they appear in the order they were first requested: the store
    // record, then the zones.
    ASSERT_EQ(saved.size(), 2u);
    const auto& record = std::get<std::shared_ptr<eng::save::Record>>(saved[0].second);
    // Compares addresses: the decoder must point to the registered kind itself.
    EXPECT_EQ(record->kind, &StoreKind());
    // Slots with nothing equipped are written as the nulls a new record has.
    EXPECT_EQ(std::get<std::shared_ptr<eng::save::StringArray>>(record->members[1])->items,
              (std::vector<std::optional<std::string>>{std::nullopt, "Shooter", std::nullopt}));
    const auto& zones = std::get<std::shared_ptr<eng::save::Record>>(saved[1].second);
    const auto& types = std::get<std::shared_ptr<eng::save::EnumList>>(zones->members[0]);
    EXPECT_EQ(types->kind, Codec().FindEnum("quellon.ZoneSystem+ZoneType", "Vantrel.Game"));
    // Zones are written as their numbers, and Forest is 1.
    EXPECT_EQ(types->values, std::vector<std::int32_t>{1});
}

TEST_F(GamePersistenceTest, NullMembersReadAsEmptyAndEveryEquipSlotIsThere) {
    auto shortArray = std::make_shared<eng::save::StringArray>();
    // One slot instead of three, to show that loading fills up a short array.
    shortArray->items = {"Ball"};
    // The values follow the order of the members: unlockedSkins, currentSkins, currentUnlockSkin
    // and currentUnlockSkinZoneLevel.
    auto withNulls = std::make_shared<eng::save::Record>(eng::save::Record{
        &StoreKind(), {eng::save::Null{}, shortArray, eng::save::Null{}, eng::save::Primitive::Int32(0)}});
    WriteFile({{PersistenceData::StorePersistence, withNulls}});

    const auto skins = Open()->GetData<StorePersistence>(PersistenceData::StorePersistence, nullptr);
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(skins->unlockedSkins.empty());
    // The slot that was present keeps its place, and the two missing ones are added after it as
    // empty strings.
    EXPECT_EQ(skins->currentSkins, (std::vector<std::string>{"Ball", "", ""}));
    EXPECT_EQ(skins->currentUnlockSkin, "");
}

TEST_F(GamePersistenceTest, ValuesOfTheWrongKindUnderTheGamesKeysAreDropped) {
    // A valid record of a registered kind, placed below under the key of another kind, so it is
    // the kind check that has to reject it.
    auto zones = std::make_shared<eng::save::Record>(
        eng::save::Record{Codec().FindRecord("quellon.ZonePersistence"), {eng::save::Null{}}});
    // The first four values do not fit their keys. The last two do: a null is accepted for a
    // string key, and ABTestLevel takes an integer.
    WriteFile({
        {PersistenceData::StorePersistence, zones},
        {PersistenceData::ZonePersistence, std::string("City")},
        {PersistenceData::SoundEffectsMuteState, eng::save::Primitive::Int32(1)},
        {PersistenceData::Stars, eng::save::Primitive::Int32(3)},
        {PersistenceData::StoreSanityCheck, eng::save::Null{}},
        {PersistenceData::ABTestLevel, eng::save::Primitive::Int32(1)},
    });
    // The capture starts before Open because the warnings are raised while the file is loaded.
    eng::ScopedLogCapture log;
    auto store = Open();
    // One warning for each of the four dropped values, and none for the two that fit.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("key 30 holds quellon.ZonePersistence, not quellon.StorePersistence"));
    EXPECT_EQ(store->GetData<StorePersistence>(PersistenceData::StorePersistence, nullptr), nullptr)
        << "dropped: the null default is stored";
    // The integer 1 is not converted to true: it is dropped, and the default applies.
    EXPECT_FALSE(store->GetData<bool>(PersistenceData::SoundEffectsMuteState, false));
    // The default passed here is not null, so a null result proves that the stored null was kept
    // as a value.
    EXPECT_EQ(store->GetData<std::string>(PersistenceData::StoreSanityCheck, std::make_shared<std::string>()),
              nullptr)
        << "a stored null is a string key's value";
    EXPECT_EQ(store->GetData<std::int32_t>(PersistenceData::ABTestLevel, 0), 1);
}

TEST_F(GamePersistenceTest, ReservedKeysAreWrittenBackAsTheyWereRead) {
    auto list = std::make_shared<eng::save::StringList>();
    // Contains a null beside a string, so a null element has to survive the round trip too.
    list->items = {"x", std::nullopt};
    const eng::save::RootMap file{
        {PersistenceData::GameSpecificPersistenceParam, eng::save::Primitive::Int32(3)},
        {PersistenceData::ABTestSystemFirstInit, eng::save::Primitive::Boolean(true)},
        {PersistenceData::FirstTrampolineEncountered, list},
        {PersistenceData::AssignedAimDifficulty,
         eng::save::Primitive{eng::save::PrimitiveType::Single, 0.25f}},
        {PersistenceData::DunkEventTypeAB, std::string("B")},
    };
    WriteFile(file);
    auto store = Open();
    // Adds one ordinary value to the untouched reserved ones, so the save is a mixture of both.
    store->SetData<std::int32_t>(PersistenceData::LevelIndex, 3);
    store->Save();

    eng::save::RootMap expected = file;
    // A new key is expected after those read from the file, whose order must not change.
    expected.emplace_back(PersistenceData::LevelIndex, eng::save::Primitive::Int32(3));
    // Compared as JSON because the maps hold shared pointers, and two separately built lists would
    // differ by address even with equal contents.
    EXPECT_EQ(eng::save::ToJson(ReadFile()), eng::save::ToJson(expected));
}

// A save made by the standard serialiser of the original runtime.
TEST_F(GamePersistenceTest, ASaveFromTheOriginalSerialiserReadsIntoTheRecordsAndWritesBackTheSame) {
    // Works on a copy, so the save at the end does not overwrite the fixture in the source tree.
    std::filesystem::copy_file(VANTREL_SOURCE_DIR "/tests/platform/save/fixtures/typical.dat",
                               dir.Path() / "playerData.dat");
    // Taken before the store is opened, since the save below replaces this file.
    const std::string original = eng::save::ToJson(ReadFile());
    eng::ScopedLogCapture log;
    auto store = Open();
    // An empty log shows that every value in the file was accepted, as a dropped one would leave a
    // warning.
    EXPECT_EQ(log.Entries().size(), 0u);
    const auto skins = store->GetData<StorePersistence>(PersistenceData::StorePersistence, nullptr);
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->unlockedSkins, (std::vector<std::string>{"BallDefault", "BallFire", "HoopGold"}));
    EXPECT_EQ(skins->currentSkins, (std::vector<std::string>{"BallFire", "HoopGold", "NetDefault"}));
    EXPECT_EQ(skins->currentUnlockSkinZoneLevel, 4);
    const auto zones = store->GetData<ZonePersistence>(PersistenceData::ZonePersistence, nullptr);
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->unlockedZoneTypes, (std::vector<ZoneType>{ZoneType::City, ZoneType::Forest}));
    EXPECT_EQ(store->GetData<std::int32_t>(PersistenceData::LevelIndex, 0), 1375);

    // Nothing was set in between, so reading the records must not have altered them.
    store->Save();
    EXPECT_EQ(eng::save::ToJson(ReadFile()), original);
}

}  // namespace
}  // namespace quellon::Vantrel::Data
