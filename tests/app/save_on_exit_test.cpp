/*
 * Checks what a run of the game leaves in its save file, and what --print-save shows of one. Most
 * tests put a file in the fixture's temporary directory, start the game on it through RunGame,
 * then judge the exit code, the captured output or the save read back by a new Persistence. The
 * test and the run share nothing but that directory, so a save has to be on disk before the run
 * starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "commons/data/persistence.h"
#include "game/data/persistence_data.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/progression/zone_persistence.h"
#include "game/store/store_persistence.h"
#include "platform/save/save_writer.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using testsupport::RunGame;
using testsupport::RunResult;

using quellon::Commons::Data::Persistence;
using quellon::Vantrel::Data::PersistenceData;

class SaveOnExitTest : public testing::Test {
  protected:
    // Registers the kinds in the test's own process, where Persistence and its codec are used
    // directly. GoogleTest builds a fresh fixture for each test, so this is called again for each
    // test that runs in the same process.
    SaveOnExitTest() { quellon::Vantrel::RegisterPersistenceKinds(); }

    std::string SaveFile() const { return (data.Path() / "playerData.dat").string(); }

    testsupport::TempDir data;
};

TEST_F(SaveOnExitTest, AHeadlessRunLeavesAReadableSaveThatKeepsWhatWasThere) {
    {
        // The inner scope ends the writer's life before the game starts, so the file alone carries
        // the values over.
        Persistence before(data.Path());
        before.SetData<std::int32_t>(PersistenceData::LevelIndex, 6);
        auto skins = std::make_shared<quellon::StorePersistence>();
        skins->unlockedSkins = {"Fire"};
        before.SetData(PersistenceData::StorePersistence, skins);
        before.SetData<std::int32_t>(20000, 99);  // a key the game does not know
        before.Save();
    }
    const RunResult run = RunGame("--headless --frames 10 --data-dir " + data.Path().string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // A new object reads the file as the run left it. The defaults of -1 and nullptr differ from
    // the values stored, so a lost key cannot pass for a kept one.
    Persistence after(data.Path());
    EXPECT_EQ(after.GetData<std::int32_t>(PersistenceData::LevelIndex, -1), 6);
    const auto skins = after.GetData<quellon::StorePersistence>(PersistenceData::StorePersistence, nullptr);
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->unlockedSkins, std::vector<std::string>{"Fire"});
    EXPECT_EQ(after.GetData<std::int32_t>(20000, -1), 99);
    // The test wrote the file itself, so the checks above would also pass if the run had never
    // saved. The backup tells the two apart.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "playerData.dat.bak"))
        << "the run saved over the old file";
}

TEST_F(SaveOnExitTest, AFirstRunLeavesASaveTooAndPrintSaveShowsIt) {
    const RunResult run = RunGame("--headless --frames 10 --data-dir " + data.Path().string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));

    // Stderr is dropped so that the first character captured is the first one of the printed save.
    const RunResult printed = RunGame("--print-save " + SaveFile() + " 2>/dev/null");
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    // An assertion, because front() on an empty string is undefined.
    ASSERT_FALSE(printed.output.empty());
    EXPECT_EQ(printed.output.front(), '{') << printed.output;
}

TEST_F(SaveOnExitTest, PrintSaveShowsTheFileAsItIsBeforeAnyKindCheck) {
    {
        Persistence before(data.Path());
        before.SetData<std::int32_t>(PersistenceData::LevelIndex, 41);
        before.SetData(PersistenceData::Player, std::make_shared<std::string>("PlayerGold"));
        // Printed keys are the numbers: LevelIndex is 10000, so this bool must come out under
        // 10007.
        before.SetData<bool>(PersistenceData::LevelIndex + 7, true);
        before.Save();
    }
    const RunResult printed = RunGame("--print-save " + SaveFile() + " 2>/dev/null");
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    for (const char* text : {"\"10000\": 41", "\"10002\": \"PlayerGold\"", "\"10007\": true"}) {
        EXPECT_NE(printed.output.find(text), std::string::npos) << text << " in\n" << printed.output;
    }
}

TEST_F(SaveOnExitTest, PrintSaveOfAMissingOrUndecodableFileFailsWithTheReason) {
    data.Write("garbage.dat", "no save here");
    struct Case {
        std::string file;
        const char* message;
    };
    // The first file exists but fails to decode at its first byte; the second is never created.
    const Case cases[] = {
        {(data.Path() / "garbage.dat").string(), "offset 0"},
        {(data.Path() / "absent.dat").string(), "no save file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Two runs per case, since a single capture of both streams could not show which one
        // carried the message.
        const RunResult onStdout = RunGame("--print-save " + c.file + " 2>/dev/null");
        EXPECT_EQ(onStdout.exitCode, 2);
        EXPECT_EQ(onStdout.output, "") << "nothing on stdout";
        // The order of the redirections matters: stderr is first pointed at the captured stdout,
        // and only then is stdout discarded. The other way round both would be lost.
        const RunResult onStderr = RunGame("--print-save " + c.file + " 2>&1 >/dev/null");
        EXPECT_NE(onStderr.output.find(c.message), std::string::npos) << onStderr.output;
    }
}

// A save may hold null under the stars' and the zones' keys (the serialiser writes a null reference);
// play replaces each with a new empty record, then fills it.
TEST_F(SaveOnExitTest, NullStarsAndZonesInASaveAreReplacedAndPlayGoesOn) {
    const eng::save::RootMap root{{PersistenceData::Stars, eng::save::Null{}},
                                  {PersistenceData::ZonePersistence, eng::save::Null{}}};
    // Uses the save writer directly, to place nulls under the two keys. The codec comes from the
    // kinds that the fixture's constructor registered.
    const std::vector<std::uint8_t> bytes = eng::save::Write(root, Persistence::Kinds().Codec());
    data.Write(Persistence::kFileName, std::string(bytes.begin(), bytes.end()));

    // Levels 0 to 5 make up the first zone, so the run gets as far as the result that unlocks
    // Forest.
    const RunResult run =
        RunGame("--headless --autoplay --levels 6 --level 0 --data-dir " + data.Path().string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Persistence after(data.Path());
    const auto stars = after.GetData<quellon::Commons::Data::IntMap>(PersistenceData::Stars, nullptr);
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->empty()) << "nothing collects stars";
    const auto zones = after.GetData<quellon::ZonePersistence>(PersistenceData::ZonePersistence, nullptr);
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->unlockedZoneTypes,
              (std::vector<quellon::ZoneSystem::ZoneType>{quellon::ZoneSystem::ZoneType::City,
                                                          quellon::ZoneSystem::ZoneType::Forest}));
}

}  // namespace
