/*
 * Tests the process-wide store and the component that saves it when the application pauses. Both
 * tests reach the store through Persistence::Instance(), so each first calls
 * SharedDataDirectory(), which points the platform layer at one temporary directory. That call has
 * to come before the first Instance() of the process.
 */
#include "commons/data/persistence_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "platform/data_directory.h"
#include "platform/save/save_reader.h"
#include "platform/settings/safe_file.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::Commons::Data {
namespace {

// The process-wide store reads the data directory once, so every test here shares one.
const std::filesystem::path& SharedDataDirectory() {
    static const testsupport::TempDir dir;
    // The comma expression makes the call the initialiser of a static, so the directory is set
    // once, on the first call, and after dir exists.
    static const bool chosen = (eng::platform::DataDirectory::Set(dir.Path()), true);
    (void)chosen;
    return dir.Path();
}

TEST(PersistenceInstanceTest, EveryThreadGetsTheSameStore) {
    SharedDataDirectory();
    // Sized before any thread starts: each thread writes only its own slot, and the references
    // they hold stay valid.
    std::vector<Persistence*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = &Persistence::Instance(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::set<Persistence*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(seen.front()->File(), SharedDataDirectory() / "playerData.dat");
}

TEST(PersistenceControllerTest, SavesWhenTheApplicationIsPausedAndNotWhenItResumes) {
    const std::filesystem::path file = SharedDataDirectory() / "playerData.dat";
    testsupport::TestWorld world;
    eng::CreateObject("Persistence").AddComponent<PersistenceController>();
    Persistence::Instance().SetData<std::int32_t>(CommonData::LevelIndex, 12);
    // With a value set and no file on disk, a save on resume would show up as a new file.
    std::filesystem::remove(file);

    world.Engine().PostApplicationPause(false);
    world.Step();
    EXPECT_FALSE(std::filesystem::exists(file));

    world.Engine().PostApplicationPause(true);
    world.Step();
    const auto bytes = eng::platform::SafeFile::Read(file);
    ASSERT_TRUE(bytes.has_value());
    const eng::save::RootMap saved = eng::save::Read(*bytes, Persistence::Kinds().Codec());
    const auto level = std::find_if(saved.begin(), saved.end(),
                                    [](const auto& entry) { return entry.first == CommonData::LevelIndex; });
    ASSERT_NE(level, saved.end());
    EXPECT_EQ(level->second, eng::save::Value(eng::save::Primitive::Int32(12)));
}

}  // namespace
}  // namespace quellon::Commons::Data
