#pragma once

namespace quellon::Commons::Init {

// Ids of the common library's system parameters in the start-up map.
struct CommonSystemArgs {
    static constexpr int LevelSystemParameters = 10000;
    static constexpr int CurrencySystemParameters = 10001;
};

}  // namespace quellon::Commons::Init
