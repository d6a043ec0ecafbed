/*
 * Holds the equipped ball, shooter and pool skins and pushes them to the live skin changers.
 * SetToCurrentSkin reads the names from the shared save record and resolves them in the catalogue;
 * SetSkinTo replaces one part of the theme later on. Changers arrive through Register, prompted by
 * the first frame or a new level, and take their look from the theme held at that moment. Create
 * must run Initialize before resources are requested, because the pool is made there.
 */
#include "game/skins/skin_system.h"

#include <utility>

#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/events/event_log.h"
#include "game/data/persistence_data.h"
#include "game/skins/controllers/ball_skin_changer.h"
#include "game/skins/controllers/poolpart_skin_changer.h"
#include "game/skins/controllers/shooter_skin_changer.h"

namespace quellon::Skins {

namespace {

using Commons::Data::Persistence;
using Commons::Levels::LevelEvents;
using Vantrel::Data::PersistenceData;
namespace Data = Vantrel::Gameplay::Skins::Data;
using Vantrel::Gameplay::Skins::Controllers::BallSkinChanger;
using Vantrel::Gameplay::Skins::Controllers::PoolpartSkinChanger;
using Vantrel::Gameplay::Skins::Controllers::ShooterSkinChanger;
using Vantrel::Gameplay::Skins::Controllers::SkinChangerBase;

// The catalogue's entry for a stored name. An edited save may name a skin that does not exist or is of
// another kind: the default is used instead (and written back), so start-up goes on with a full theme.
template <class T>
std::shared_ptr<T> StoredOrDefault(const Data::SkinDataHolder& catalogue, std::string& stored,
                                   const std::string& defaultName) {
    if (stored.empty()) stored = defaultName;
    // The default name skips this guarded lookup and goes straight to the last line. There nothing
    // is caught, so an error about the default itself reaches the caller.
    if (stored != defaultName) {
        std::shared_ptr<T> found;
        // An exception and a null result count the same here: both lead to the warning and the
        // default.
        try {
            found = catalogue.GetSkinData<T>(stored);
        } catch (const eng::ApplicationError&) {
        }
        if (found != nullptr) return found;
        eng::Log::Warning("The saved skin '" + stored + "' is not a " + T::kTypeName +
                          " of the catalogue; equipping '" + defaultName + "' instead");
        // The parameter is a reference into the save record, so this assignment is what replaces
        // the bad name there.
        stored = defaultName;
    }
    return catalogue.GetSkinData<T>(stored);
}

// The theme may not be loaded yet when a changer registers: it keeps its look until a skin is set.
void Apply(ShooterSkinChanger& changer, const Data::ShooterSkinData* skin) {
    if (skin == nullptr) return;
    // Outfits differ by shooter type; a skin with no data for this changer's type leaves its look
    // as it was.
    if (const Data::ShooterGenderSpecificData* outfit = skin->GetDataForShooterType(changer.ShooterType()))
        changer.SetToSkin(*outfit);
}
void Apply(BallSkinChanger& changer, const Data::BallSkinData* skin) {
    if (skin != nullptr) changer.SetToSkin(*skin);
}
void Apply(PoolpartSkinChanger& changer, const Data::PoolSkinData* skin) {
    if (skin != nullptr) changer.SetToSkin(*skin);
}

// Every live changer of kind C in the list gets the skin.
template <class C, class S>
void ApplyToAll(const std::vector<eng::Ref<SkinChangerBase>>& changers, const S* skin) {
    for (const eng::Ref<SkinChangerBase>& changer : changers) {
        // The cast does the filtering: the BallSkin list mixes ball and pool-part changers, so a
        // ball skin must pass over the pool parts and the reverse. A reference that yields null is
        // skipped too, as casting null gives null.
        if (auto* typed = dynamic_cast<C*>(changer.Get())) Apply(*typed, skin);
    }
}

}  // namespace

void SkinSystem::RegisterEvents(eng::EventLog& log) {
    log.Register("SkinSystem.OnCurrentSkinUpdated", recordedUpdates_);
}

SkinSystem::SkinSystem(Settings settings) : settings_(std::move(settings)) {}

std::unique_ptr<SkinSystem> SkinSystem::Create(Commons::Init::ISystemParameters* parameters) {
    const Settings& settings = Commons::Init::SystemParametersAs<Settings>(parameters, "SkinSystem.Settings");
    if (settings.skinData == nullptr) {
        throw eng::ArgumentNullError(
            "SkinSystem.Settings.skinData",
            "No skin catalogue is set: the skin system cannot load the equipped skins");
    }
    auto system = std::make_unique<SkinSystem>(settings);
    system->Initialize(settings);
    // Set only after Initialize has returned, so an exception there leaves the flag as it was.
    IsInitialized = true;
    return system;
}

void SkinSystem::Initialize(Settings settings) {
    changers_.clear();
    settings_ = std::move(settings);
    // The handlers capture this, so the system has to stay at one address while they are
    // subscribed; Create keeps it on the heap for its whole life.
    subscriptions_.Add(LevelEvents::OnLevelCreated.Subscribe([this](int) { OnLevelCreated(); }));
    subscriptions_.Add(LevelEvents::OnLevelDestroying.Subscribe([this](int) { OnLevelDestroying(); }));
    subscriptions_.Add(SkinChangerBase::OnSkinChangerInitialization.Subscribe(
        [this](SkinChangerBase& changer) { Register(&changer); }));
    pool_ = std::make_unique<ResourcePool::SkinResourcePool>();
}

// Fills the theme but neither touches registered changers nor raises the update event; changers
// that register afterwards pick the theme up in Register.
void SkinSystem::SetToCurrentSkin() {
    Persistence& store = Persistence::Instance();
    persistence_ = store.GetData<StorePersistence>(PersistenceData::StorePersistence,
                                                   std::make_shared<StorePersistence>());
    // The key may exist and hold null, in which case the default argument does not help. The new
    // record is stored back so that later readers of the key share it.
    if (persistence_ == nullptr) {
        persistence_ = std::make_shared<StorePersistence>();
        store.SetData<StorePersistence>(PersistenceData::StorePersistence, persistence_);
    }
    std::vector<std::string>& names = persistence_->currentSkins;
    // Guarantees a slot for each index used below: a saved list of one name grows to three, the
    // two new ones empty and then filled with defaults.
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
        ApplyToAll<BallSkinChanger>(Changers(SkinTypes::BallSkin), currentTheme_.ball.get());
    } else if (auto shooter = std::dynamic_pointer_cast<Data::ShooterSkinData>(skin)) {
        currentTheme_.shooter = std::move(shooter);
        ApplyToAll<ShooterSkinChanger>(Changers(SkinTypes::ShooterSkin), currentTheme_.shooter.get());
    } else if (auto pool = std::dynamic_pointer_cast<Data::PoolSkinData>(skin)) {
        currentTheme_.pool = std::move(pool);
        // Pool parts are looked up under BallSkin because Register files them there; the two
        // places must change together.
        ApplyToAll<PoolpartSkinChanger>(Changers(SkinTypes::BallSkin), currentTheme_.pool.get());
    }
    // Also reached when the skin is null or of no known kind: the theme is then unchanged, but
    // listeners are still told.
    SetCurrentThemeUpdated();
}

void SkinSystem::SetCurrentThemeUpdated() {
    // The instance's own listeners, such as the store, run before the static event that the log
    // records.
    OnCurrentSkinUpdated.Raise();
    recordedUpdates_.Raise();
}

void SkinSystem::UpdateFrame(float /*deltaTime*/) {
    if (hasPassedStart) return;
    hasPassedStart = true;
    SkinChangerBase::RequestSkinChangerInitialization(*this);
}

// Files the changer by its concrete type and dresses it at once. Entries are appended without
// looking for duplicates, and the lists are emptied when a level is destroyed, before the next
// level's changers are asked to register.
void SkinSystem::Register(SkinChangerBase* changer) {
    if (auto* shooter = dynamic_cast<ShooterSkinChanger*>(changer)) {
        Changers(SkinTypes::ShooterSkin).emplace_back(shooter);
        Apply(*shooter, currentTheme_.shooter.get());
    } else if (auto* ball = dynamic_cast<BallSkinChanger*>(changer)) {
        Changers(SkinTypes::BallSkin).emplace_back(ball);
        Apply(*ball, currentTheme_.ball.get());
    } else if (auto* pool = dynamic_cast<PoolpartSkinChanger*>(changer)) {
        Changers(SkinTypes::BallSkin).emplace_back(pool);
        Apply(*pool, currentTheme_.pool.get());
    }
}

SkinResource SkinSystem::GetSkinResource(const std::string& path) {
    if (pool_ == nullptr) throw eng::InvalidOperationError("The skin system is not initialised: no pool");
    return pool_->GetResource(path);
}

void SkinSystem::Recycle(eng::Transform& node) {
    if (pool_ == nullptr) throw eng::InvalidOperationError("The skin system is not initialised: no pool");
    pool_->Recycle(node);
}

// Before the first frame the first-frame request covers the level's changers.
void SkinSystem::OnLevelCreated() {
    if (hasPassedStart) SkinChangerBase::RequestSkinChangerInitialization(*this);
}

// The shooters' attached objects hang under level objects: handed back now, or they would die with the
// level and leave dead entries in the pool.
void SkinSystem::OnLevelDestroying() {
    // Must come before the lists are cleared, since they are the only way this code reaches the
    // shooters.
    for (const eng::Ref<SkinChangerBase>& changer : Changers(SkinTypes::ShooterSkin)) {
        if (auto* shooter = dynamic_cast<ShooterSkinChanger*>(changer.Get())) shooter->ReturnSkinObjects();
    }
    // Only the lists are emptied; the theme stays, so the next level's changers are dressed in it
    // when they register.
    for (auto& [type, changers] : changers_)
        changers.clear();
}

}  // namespace quellon::Skins
