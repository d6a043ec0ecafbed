#pragma once

#include <cstdint>

namespace quellon::Commons::Data {

// Save keys of the common library; the game's key class derives from this one.
struct CommonData {
    static constexpr std::int32_t LevelIndex = 10000;    // int: zero-based index of the level to play
    static constexpr std::int32_t SoftCurrency = 10001;  // int: soft currency balance
    static constexpr std::int32_t Player = 10002;        // string: resource name of the player's template
};

}  // namespace quellon::Commons::Data
