#pragma once

#include "commons/init/common_system_args.h"

namespace quellon::ProjectInitializer {

// Ids of the game's own system parameters, beside the common ones.
struct GameSystemArgs : Commons::Init::CommonSystemArgs {
    static constexpr int GameSpecificSystemParam = 1;
    static constexpr int MissionSystemParam = 2;
    static constexpr int StoreSystemParam = 90;
    static constexpr int SkinSystemParam = 95;
    static constexpr int SupportSystemParam = 99;
};

}  // namespace quellon::ProjectInitializer
