/*
 * Times saving and loading the game's persistent store, once with the game's own 9 keys and once
 * padded to 500. FillStore supplies the same contents to both benchmarks, and each run works in
 * its own scratch directory. The save benchmark writes one filled store again and again; the load
 * benchmark writes the file once, untimed, then opens a new store on it in each iteration.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "commons/data/persistence.h"
#include "game/data/persistence_data.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/progression/zone_persistence.h"
#include "game/store/store_persistence.h"

namespace {

using quellon::Commons::Data::IntMap;
using quellon::Commons::Data::Persistence;
using quellon::Vantrel::Data::PersistenceData;

// A fresh directory under the system temp directory, removed afterwards.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern must be writable and holds
        // the real path only after this call. If it fails, the throw leaves the object
        // unconstructed and its destructor does not run, so nothing is removed.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // directory under the other.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// What a player some way into the game has: every key of the game, 120 levels of stars, a dozen skins;
// extraKeys more ints and strings on top.
void FillStore(Persistence& store, int extraKeys) {
    store.SetData<bool>(PersistenceData::SoundEffectsMuteState, false);
    auto stars = std::make_shared<IntMap>();
    // Stars cycle through 0, 1, 2, 3, so each value occurs for 30 of the 120 levels.
    for (int level = 0; level < 120; ++level)
        (*stars)[level] = level % 4;
    store.SetData(PersistenceData::Stars, stars);
    auto zones = std::make_shared<quellon::ZonePersistence>();
    zones->unlockedZoneTypes = {quellon::ZoneSystem::ZoneType::City, quellon::ZoneSystem::ZoneType::Forest};
    store.SetData(PersistenceData::ZonePersistence, zones);
    store.SetData<std::int32_t>(PersistenceData::ABTestLevel, 1);
    auto skins = std::make_shared<quellon::StorePersistence>();
    for (int skin = 0; skin < 12; ++skin)
        skins->unlockedSkins.push_back("Skin number " + std::to_string(skin));
    // The chosen names must match unlocked ones, which are numbered 0 to 11.
    skins->currentSkins = {"Skin number 3", "Skin number 7", "Skin number 11"};
    store.SetData(PersistenceData::StorePersistence, skins);
    store.SetData(PersistenceData::StoreSanityCheck,
                  std::make_shared<std::string>("uvJ0Fs/ZqbbWFXuJnL2OzGnliwQ8vll+avuO8y0JBIM="));
    store.SetData<std::int32_t>(PersistenceData::LevelIndex, 119);
    store.SetData<std::int32_t>(PersistenceData::SoftCurrency, 12345);
    store.SetData(PersistenceData::Player, std::make_shared<std::string>("PlayerDefault"));
    // Even keys hold ints and odd keys strings: 491 extra keys fill 20000 to 20490 with 246 ints
    // and 245 strings.
    for (int key = 0; key < extraKeys; ++key) {
        if (key % 2 == 0) {
            store.SetData<std::int32_t>(20000 + key, key);
        } else {
            store.SetData(20000 + key, std::make_shared<std::string>("value " + std::to_string(key)));
        }
    }
}

constexpr int kTypical = 0;
constexpr int kLarge = 500 - 9;  // with the 9 keys of the game, 500 in all

// Serialising, writing, syncing and renaming the whole map.
void BM_PersistenceSave(benchmark::State& state) {
    // Runs again for each size and each benchmark in the same process, so registration has to
    // tolerate being repeated.
    quellon::Vantrel::RegisterPersistenceKinds();
    // Declared before the store, so the directory is removed only after the store is gone.
    const ScratchDirectory dir;
    Persistence store(dir.Path());
    FillStore(store, static_cast<int>(state.range(0)));
    for (auto _ : state)
        store.Save();
}
BENCHMARK(BM_PersistenceSave)->Arg(kTypical)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

// Reading and decoding the file, then converting every value the game asks for.
void BM_PersistenceLoad(benchmark::State& state) {
    quellon::Vantrel::RegisterPersistenceKinds();
    const ScratchDirectory dir;
    {
        // The inner block destroys the writing store before timing starts, leaving the loop with
        // just the file.
        Persistence store(dir.Path());
        FillStore(store, static_cast<int>(state.range(0)));
        store.Save();
    }
    for (auto _ : state) {
        // Opening the store is part of the timed work; a store kept across iterations could answer
        // from what it already holds.
        Persistence store(dir.Path());
        benchmark::DoNotOptimize(
            store.GetData<quellon::StorePersistence>(PersistenceData::StorePersistence, nullptr));
        benchmark::DoNotOptimize(store.GetData<IntMap>(PersistenceData::Stars, nullptr));
    }
}
BENCHMARK(BM_PersistenceLoad)->Arg(kTypical)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
