#pragma once

#include <memory>
#include <string>

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"
#include "engine/events/event.h"
#include "game/skins/data/skin_data.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/store/store_persistence.h"

namespace quellon::Skins {

// The equipped theme: one skin of each kind.
struct SkinTheme {
    std::shared_ptr<Vantrel::Gameplay::Skins::Data::BallSkinData> ball;
    std::shared_ptr<Vantrel::Gameplay::Skins::Data::ShooterSkinData> shooter;
    std::shared_ptr<Vantrel::Gameplay::Skins::Data::PoolSkinData> pool;
};

// Keeps the equipped theme and applies it to every model that can change its look.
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

    // Raised after every SetSkinTo.
    eng::Event<> OnCurrentSkinUpdated;

    explicit SkinSystem(Settings settings);

    const SkinTheme& CurrentTheme() const { return currentTheme_; }
    const Settings& GetSettings() const { return settings_; }

    // Loads the theme from the stored record (key 30), filling empty names with the defaults.
    void SetToCurrentSkin();
    void HandleStoreSkinInitialization() { SetToCurrentSkin(); }

    // Makes the skin the theme's one of its kind, applies it, then raises OnCurrentSkinUpdated.
    void SetSkinTo(const std::shared_ptr<Vantrel::Gameplay::Skins::Data::SkinData>& skin);
    void SetCurrentThemeUpdated() { OnCurrentSkinUpdated.Raise(); }

    // The skin changers have been asked to initialise (done once, on the first frame).
    bool hasPassedStart = false;

  private:
    Settings settings_;
    SkinTheme currentTheme_;
    std::shared_ptr<StorePersistence> persistence_;
};

}  // namespace quellon::Skins
