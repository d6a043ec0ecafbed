#include "game/skins/skin_system.h"

#include <utility>

#include "commons/data/persistence.h"
#include "engine/core/log.h"
#include "game/data/persistence_data.h"

namespace quellon::Skins {

namespace {

using Commons::Data::Persistence;
using Vantrel::Data::PersistenceData;
namespace Data = Vantrel::Gameplay::Skins::Data;

// The catalogue's entry for a stored name. An edited save may name a skin that does not exist or is of
// another kind: the default is used instead (and written back), so start-up goes on with a full theme.
template <class T>
std::shared_ptr<T> StoredOrDefault(const Data::SkinDataHolder& catalogue, std::string& stored,
                                   const std::string& defaultName) {
    if (stored.empty()) stored = defaultName;
    if (stored != defaultName) {
        std::shared_ptr<T> found;
        try {
            found = catalogue.GetSkinData<T>(stored);
        } catch (const eng::ApplicationError&) {
        }
        if (found != nullptr) return found;
        eng::Log::Warning("The saved skin '" + stored + "' is not a " + T::kTypeName +
                          " of the catalogue; equipping '" + defaultName + "' instead");
        stored = defaultName;
    }
    return catalogue.GetSkinData<T>(stored);
}

}  // namespace

SkinSystem::SkinSystem(Settings settings) : settings_(std::move(settings)) {}

void SkinSystem::SetToCurrentSkin() {
    Persistence& store = Persistence::Instance();
    persistence_ = store.GetData<StorePersistence>(PersistenceData::StorePersistence,
                                                   std::make_shared<StorePersistence>());
    if (persistence_ == nullptr) {
        persistence_ = std::make_shared<StorePersistence>();
        store.SetData<StorePersistence>(PersistenceData::StorePersistence, persistence_);
    }
    std::vector<std::string>& names = persistence_->currentSkins;
    names.resize(StorePersistence::kSkinTypeCount);
    const Data::SkinDataHolder& catalogue = *settings_.skinData;
    currentTheme_.ball = StoredOrDefault<Data::BallSkinData>(
        catalogue, names[static_cast<std::size_t>(SkinTypes::BallSkin)], settings_.defaultBallSkinName);
    currentTheme_.shooter = StoredOrDefault<Data::ShooterSkinData>(
        catalogue, names[static_cast<std::size_t>(SkinTypes::ShooterSkin)], settings_.defaultShooterSkinName);
    currentTheme_.pool = StoredOrDefault<Data::PoolSkinData>(
        catalogue, names[static_cast<std::size_t>(SkinTypes::PoolSkin)], settings_.defaultPoolSkinName);
}

void SkinSystem::SetSkinTo(const std::shared_ptr<Data::SkinData>& skin) {
    if (auto ball = std::dynamic_pointer_cast<Data::BallSkinData>(skin)) {
        currentTheme_.ball = std::move(ball);
    } else if (auto shooter = std::dynamic_pointer_cast<Data::ShooterSkinData>(skin)) {
        currentTheme_.shooter = std::move(shooter);
    } else if (auto pool = std::dynamic_pointer_cast<Data::PoolSkinData>(skin)) {
        currentTheme_.pool = std::move(pool);
    }
    SetCurrentThemeUpdated();
}

}  // namespace quellon::Skins
