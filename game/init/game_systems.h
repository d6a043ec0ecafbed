#pragma once

#include <memory>

#include "commons/init/base_game_systems.h"
#include "game/init/simple_system.h"
#include "game/progression/currency_tracker_system.h"
#include "game/progression/mission_system.h"
#include "game/progression/star_system.h"
#include "game/progression/zone_system.h"
#include "game/services/ads_manager_system.h"
#include "game/services/support_systems.h"
#include "game/skins/skin_system.h"
#include "game/store/store_system.h"

namespace quellon::Vantrel::Init {

// Registry of the game's own systems, after the common ones. Filled once at start-up and never cleared.
class GameSystems : public Commons::Init::BaseGameSystems {
  public:
    // Common systems first, then the game's in their creation order.
    void Initialize(const Commons::Init::SystemParameterMap& systemArgs) override;

    // Per-frame work of the systems that need it; deltaTime is the scaled frame time.
    static void UpdateFrame(float deltaTime);

    static Support::SupportSystems* SupportSystems() { return supportSystems_.get(); }
    static ProjectInitializer::SimpleSystem* SimpleSystem() { return simpleSystem_.get(); }
    static Skins::SkinSystem* SkinSystem() { return skinSystem_.get(); }
    static Store::StoreSystem* StoreSystem() { return storeSystem_.get(); }
    static Gameplay::Inventory::StarSystem* StarSystem() { return starSystem_.get(); }
    // Always there, so gameplay scenes run without a start-up can report to it; without the start-up's
    // missions asset no level has a mission.
    static Gameplay::Missions::MissionSystem* MissionSystem() { return &missionSystem_; }
    // Always there, so gameplay scenes run without a start-up can report to it; the start-up
    // initialises it, and only then does it follow the levels and pay.
    static quellon::CurrencyTrackerSystem* CurrencyTrackerSystem() { return &currencyTrackerSystem_; }
    static quellon::ZoneSystem* ZoneSystem() { return zoneSystem_.get(); }
    static ProjectInitializer::AdsManagerSystem* AdsManagerSystem() { return adsManagerSystem_.get(); }

  private:
    // Store tests put a skin system of their own fixture catalogue in its slot.
    friend class GameSystemsTestAccess;

    static inline std::unique_ptr<Support::SupportSystems> supportSystems_;
    static inline std::unique_ptr<ProjectInitializer::SimpleSystem> simpleSystem_;
    static inline std::unique_ptr<Skins::SkinSystem> skinSystem_;
    static inline std::unique_ptr<Store::StoreSystem> storeSystem_;
    static inline std::unique_ptr<Gameplay::Inventory::StarSystem> starSystem_;
    static inline Gameplay::Missions::MissionSystem missionSystem_;
    static inline std::unique_ptr<quellon::ZoneSystem> zoneSystem_;
    static inline quellon::CurrencyTrackerSystem currencyTrackerSystem_;
    static inline std::unique_ptr<ProjectInitializer::AdsManagerSystem> adsManagerSystem_;
};

}  // namespace quellon::Vantrel::Init
