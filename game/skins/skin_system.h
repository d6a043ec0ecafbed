#pragma once

#include <memory>
#include <string>

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"
#include "game/skins/data/skin_data_holder.h"

namespace quellon::Skins {

// Stand-in: the skin system's behaviour arrives with the skin work.
class SkinSystem {
  public:
    struct Settings : Commons::Init::ISystemParameters {
        std::shared_ptr<Vantrel::Gameplay::Skins::Data::SkinDataHolder> skinData;  // the skin catalogue
        // The skins a new player has equipped; each must name a catalogue entry of its kind.
        std::string defaultBallSkinName = "Default Ball Skin";
        std::string defaultShooterSkinName = "Default Shooter Skin";
        std::string defaultPoolSkinName = "Default Pool Skin";
    };

    static inline bool IsInitialized = false;

    // The skin changers have been asked to initialise (done once, on the first frame).
    bool hasPassedStart = false;
};

}  // namespace quellon::Skins
