// Save codec speed: the game writes its whole map at every save moment and reads it once at start-up.
#include <benchmark/benchmark.h>

#include "platform/save/save_reader.h"
#include "platform/save/save_writer.h"

namespace {

using namespace eng::save;

// Holds the kind registry for one made-up save and builds the maps that the benchmarks encode and
// decode. Records refer to their kinds by pointer into this object, so keep it alive as long as
// any map built from it.
struct GameSave {
    GameSave() {
        // The enum kind is added first because the zone record's member below takes its address.
        // These addresses are kept while further kinds are added, so the registry must not move
        // the ones it already holds.
        const EnumKind& zoneType = kinds.AddEnum({"quellon.ZoneSystem+ZoneType", "Vantrel.Game"});
        store = &kinds.AddRecord({"quellon.StorePersistence",
                                  "Vantrel.Game",
                                  {{"unlockedSkins", MemberKind::StringList},
                                   {"currentSkins", MemberKind::StringArray},
                                   {"currentUnlockSkin", MemberKind::String},
                                   {"currentUnlockSkinZoneLevel", MemberKind::Int32}}});
        zone = &kinds.AddRecord({"quellon.ZonePersistence",
                                 "Vantrel.Game",
                                 {{"unlockedZoneTypes", MemberKind::EnumList, &zoneType}}});
        zoneKind = &zoneType;
    }

    // The keys a player's save holds after some play: 20 skins, stars for 50 levels.
    RootMap Typical() const {
        auto skins = std::make_shared<StringList>();
        for (int i = 0; i < 20; ++i) {
            skins->items.emplace_back("Skin" + std::to_string(i));
        }
        auto stars = std::make_shared<IntMap>();
        for (int level = 0; level < 50; ++level) {
            // Stars cycle through 1, 2 and 3: level 0 gives 1, level 2 gives 3 and level 3 gives 1
            // again.
            stars->entries.emplace_back(level, 1 + level % 3);
        }
        auto current = std::make_shared<StringArray>(StringArray{{"Skin3", "Skin7", "Skin12"}});
        // A record's values stand in the order in which its kind declares its members. For the
        // store that is skins, current, "Skin19" and 42, matching the list, the array, the string
        // and the Int32 registered in the constructor.
        return {
            {2, Primitive::Boolean(false)},
            {3, stars},
            {7, std::make_shared<Record>(
                    Record{zone, {std::make_shared<EnumList>(EnumList{zoneKind, {0, 1, 2}})}})},
            {8, Primitive::Int32(1)},
            {30, std::make_shared<Record>(
                     Record{store, {skins, current, std::string("Skin19"), Primitive::Int32(42)}})},
            {31, std::string("q2Vv8xT0bW1sZ3JpZ2h0LXRva2VuLTIwMjQtMDUtMDY=")},
            {10000, Primitive::Int32(51)},
            {10001, Primitive::Int32(1375)},
            {10002, std::string("PlayerDefault")},
        };
    }

    // Half the keys hold integers and half hold strings, so both paths are measured: key 4 holds 4
    // and key 5 holds "value 5".
    RootMap ManyKeys() const {
        RootMap root;
        for (std::int32_t key = 0; key < 500; ++key) {
            root.emplace_back(
                key, key % 2 == 0 ? Value(Primitive::Int32(key)) : Value("value " + std::to_string(key)));
        }
        return root;
    }

    KindRegistry kinds;
    // These point into kinds and are set by the constructor, so they are valid only while this
    // GameSave lives.
    const RecordKind* store = nullptr;
    const RecordKind* zone = nullptr;
    const EnumKind* zoneKind = nullptr;
};

// Times Write alone, since the map is built once before the loop. The member pointer lets the same
// body run with either map.
void WriteMap(benchmark::State& state, RootMap (GameSave::*make)() const) {
    const GameSave save;
    const RootMap root = (save.*make)();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = Write(root, save.kinds);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    // Each pass writes the same map, so the last size stands for all of them: 100 passes of a
    // 2,000-byte file count as 200,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Encodes the map once outside the loop, then decodes the same bytes on each pass. The decoded map
// is destroyed inside the loop, so freeing it is part of the time.
void ReadMap(benchmark::State& state, RootMap (GameSave::*make)() const) {
    const GameSave save;
    const std::vector<std::uint8_t> file = Write((save.*make)(), save.kinds);
    for (auto _ : state) {
        RootMap root = Read(file, save.kinds);
        benchmark::DoNotOptimize(root.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

BENCHMARK_CAPTURE(WriteMap, Typical, &GameSave::Typical);
BENCHMARK_CAPTURE(ReadMap, Typical, &GameSave::Typical);
BENCHMARK_CAPTURE(WriteMap, FiveHundredKeys, &GameSave::ManyKeys);
BENCHMARK_CAPTURE(ReadMap, FiveHundredKeys, &GameSave::ManyKeys);

}  // namespace

BENCHMARK_MAIN();
