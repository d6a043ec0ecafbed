#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commons/levels/level_system_parameters.h"
#include "commons/shop/currency_system_parameters.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/skin_system.h"
#include "game/store/store_persistence.h"
#include "game/store/store_system.h"
#include "support/recording_analytics.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"

namespace quellon::store_testing {

// A small catalogue, kinds mixed as a designer might order them: four ball skins, two shooter skins,
// two pool skins, the defaults among them.
std::shared_ptr<Vantrel::Gameplay::Skins::Data::SkinDataHolder> FixtureCatalogue();

// The parts of the game the store talks to, around a store on the fixture catalogue: its skin system in
// the registry's slot and the three prices in the game parameters. The content, the save directory and
// the common systems (the bank) come from whoever holds it.
class FixtureStore {
  public:
    static constexpr int kBallPrice = 100;
    static constexpr int kShooterPrice = 200;
    static constexpr int kPoolPrice = 300;

    explicit FixtureStore(int levelsPerFreeSkin = 5);

    // As the game starts: the initial scene loaded, then frames of scaled time up to the start-up step.
    void StartUp();

    Vantrel::Store::StoreSystem& Store() { return *store; }
    Vantrel::Store::Data::StorePersistence& Record() { return *store->Record(); }
    Skins::SkinSystem& Skins() { return *skins; }

    std::shared_ptr<Vantrel::Gameplay::Skins::Data::SkinDataHolder> catalogue = FixtureCatalogue();
    Skins::SkinSystem* skins = nullptr;
    std::unique_ptr<Vantrel::Store::StoreSystem> store;
};

// A player's fresh save and a bank holding `coins`, the shipped content bound, analytics recorded.
class StoreWorld {
  public:
    explicit StoreWorld(int coins = 1000);

    int Coins() const;
    // The names of the analytics events logged so far.
    std::vector<std::string> LoggedEvents() const;
    // What the save file on disk holds now (not the store's shared record).
    std::vector<std::string> SavedUnlocks() const;
    std::vector<std::string> SavedCurrentSkins() const;
    std::string SavedDigest() const;

    testsupport::RecordingAnalytics analytics;
    testsupport::ShippedContent content;
    testsupport::TempDir data;
    // The common systems keep what they were created from.
    Commons::Levels::LevelSystemParameters levels;
    Commons::Shop::CurrencySystemParameters bank;
};

}  // namespace quellon::store_testing
