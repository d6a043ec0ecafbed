/*
 * Builds the surroundings the store tests run in and reads results back. StoreWorld points the
 * save directory at a temporary folder, stores the starting coins and creates the common systems;
 * FixtureStore installs a skin system, sets the prices and creates the store. Tests that use both
 * list StoreWorld first as a base, because base order is construction order. The Saved functions
 * read through a Persistence of their own, so they show what was really written.
 */
#include "store_fixture.h"

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/init/base_game_systems.h"
#include "commons/init/common_system_args.h"
#include "commons/levels/per_scene_level_world_parameters.h"
#include "commons/levels/scenes.h"
#include "game/data/persistence_data.h"
#include "game/services/game_parameters.h"
#include "platform/data_directory.h"
#include "support/game_systems_test_access.h"

namespace quellon::store_testing {

namespace {

using Commons::Data::Persistence;
using Vantrel::Data::PersistenceData;
namespace SkinData = Vantrel::Gameplay::Skins::Data;

// Returns the base type so that the three kinds fit in one list. The icon is an empty sprite
// rather than null, since a test checks that an offered skin has one.
template <class T>
std::shared_ptr<SkinData::SkinData> Skin(const std::string& name) {
    auto skin = std::make_shared<T>();
    skin->name = name;
    skin->icon = std::make_shared<eng::Sprite>();
    return skin;
}

// The save as a restarted game would read it.
std::shared_ptr<Vantrel::Store::Data::StorePersistence> SavedRecord(const std::filesystem::path& data) {
    Persistence saved(data);
    return saved.GetData<Vantrel::Store::Data::StorePersistence>(PersistenceData::StorePersistence, nullptr);
}

}  // namespace

std::shared_ptr<SkinData::SkinDataHolder> FixtureCatalogue() {
    auto catalogue = std::make_shared<SkinData::SkinDataHolder>();
    // Order matters, as tests compare against it. The ball skins sit at positions 0, 2, 4 and 7,
    // and the default of each kind comes before its other skins.
    catalogue->record = {
        Skin<SkinData::BallSkinData>("Default Ball Skin"),
        Skin<SkinData::ShooterSkinData>("Default Shooter Skin"),
        Skin<SkinData::BallSkinData>("Ball Red"),
        Skin<SkinData::PoolSkinData>("Default Pool Skin"),
        Skin<SkinData::BallSkinData>("Ball Blue"),
        Skin<SkinData::ShooterSkinData>("Shooter Cap"),
        Skin<SkinData::PoolSkinData>("Pool Sunset"),
        Skin<SkinData::BallSkinData>("Ball Green"),
    };
    return catalogue;
}

// The skin system is installed before the store is initialised, and both get the same catalogue,
// so a name means the same skin to each.
FixtureStore::FixtureStore(int levelsPerFreeSkin) {
    Skins::SkinSystem::Settings skinSettings;
    skinSettings.skinData = catalogue;
    skins = &Vantrel::Init::GameSystemsTestAccess::InstallSkinSystem(skinSettings);

    auto& parameters = *Vantrel::Support::Parameters::GameParameters::Instance();
    parameters.AddDefault<int>("BallSkin_Unlock_Price", kBallPrice);
    parameters.AddDefault<int>("ShooterSkin_Unlock_Price", kShooterPrice);
    parameters.AddDefault<int>("PoolSkin_Unlock_Price", kPoolPrice);

    Vantrel::Store::StoreSystem::Settings settings;
    settings.dataHolder = catalogue;
    settings.levelCountForNewSkinUnlock = levelsPerFreeSkin;
    store = Vantrel::Store::StoreSystem::Create();
    store->Initialize(&settings);
}

void FixtureStore::StartUp() {
    Commons::Levels::Scenes::OnInitSceneLoaded.Raise();
    // Five frames of 0.1 make the 0.5 seconds after which the start-up step runs.
    for (int frame = 0; frame < 5; ++frame)
        store->UpdateFrame(0.1f);
}

StoreWorld::StoreWorld(int coins) {
    using Commons::Init::CommonSystemArgs;
    eng::platform::DataDirectory::Set(data.Path());
    // The amount goes into the save before the systems are created, because the bank's parameters
    // are not given it.
    Persistence::Instance().SetData<int>(Commons::Data::CommonData::SoftCurrency, coins);

    levels.levelWorldParameters = std::make_shared<Commons::Levels::PerSceneLevelWorldParameters>();
    Commons::Init::SystemParameterMap systemArgs;
    Commons::Init::AddSystemParameters(systemArgs, CommonSystemArgs::LevelSystemParameters, &levels);
    Commons::Init::AddSystemParameters(systemArgs, CommonSystemArgs::CurrencySystemParameters, &bank);
    Commons::Init::BaseGameSystems().Initialize(systemArgs);
}

int StoreWorld::Coins() const {
    return Commons::Init::BaseGameSystems::CurrencySystem()->SoftCurrencyAmount();
}

std::vector<std::string> StoreWorld::LoggedEvents() const {
    std::vector<std::string> names;
    for (const auto& call : analytics.Events())
        names.push_back(call.text);
    return names;
}

std::vector<std::string> StoreWorld::SavedUnlocks() const {
    // A save without a store record reads as an empty list, the same as a record with nothing
    // unlocked.
    const auto saved = SavedRecord(data.Path());
    return saved != nullptr ? saved->unlockedSkins : std::vector<std::string>{};
}

std::vector<std::string> StoreWorld::SavedCurrentSkins() const {
    const auto saved = SavedRecord(data.Path());
    return saved != nullptr ? saved->currentSkins : std::vector<std::string>{};
}

std::string StoreWorld::SavedDigest() const {
    Persistence saved(data.Path());
    const auto digest = saved.GetData<std::string>(PersistenceData::StoreSanityCheck, nullptr);
    return digest != nullptr ? *digest : std::string();
}

}  // namespace quellon::store_testing
