#pragma once

#include <cstdint>

#include "commons/data/common_data.h"

namespace quellon::Vantrel::Data {

// Every save key of the game. The reserved ones are never read or written; whatever a save holds under
// them is kept as it is.
struct PersistenceData : Commons::Data::CommonData {
    static constexpr std::int32_t GameSpecificPersistenceParam = 1;  // reserved
    static constexpr std::int32_t SoundEffectsMuteState = 2;         // bool
    static constexpr std::int32_t Stars = 3;                         // int map: best stars per level index
    static constexpr std::int32_t ABTestSystemFirstInit = 4;         // reserved
    static constexpr std::int32_t FirstTrampolineEncountered = 5;    // reserved
    static constexpr std::int32_t AssignedAimDifficulty = 6;         // reserved
    static constexpr std::int32_t ZonePersistence = 7;               // ZonePersistence record
    static constexpr std::int32_t ABTestLevel = 8;        // int: first-run marker, <= 0 on the first run
    static constexpr std::int32_t DunkEventTypeAB = 9;    // reserved
    static constexpr std::int32_t StorePersistence = 30;  // StorePersistence record
    static constexpr std::int32_t StoreSanityCheck = 31;  // string: digest of the unlocked skins
};

}  // namespace quellon::Vantrel::Data
