#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/skins/controllers/skin_changer_base.h"
#include "game/skins/data/skin_data.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/i_skin_changer_registry.h"
#include "game/skins/resource_pool/skin_resource_pool.h"
#include "game/skins/skin_types.h"
#include "game/store/store_persistence.h"

namespace eng {
class EventLog;
}

namespace quellon::Skins {

// The equipped theme: one skin of each kind.
struct SkinTheme {
    std::shared_ptr<Vantrel::Gameplay::Skins::Data::BallSkinData> ball;
    std::shared_ptr<Vantrel::Gameplay::Skins::Data::ShooterSkinData> shooter;
    std::shared_ptr<Vantrel::Gameplay::Skins::Data::PoolSkinData> pool;
};

// Keeps the equipped theme and applies it to every model that can change its look. Changers register
// when the system asks: on the first frame, then on every level created; a level going away takes its
// changers off the lists.
class SkinSystem final : public ISkinChangerRegistry {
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

    // The equipped-skin update, under "SkinSystem.OnCurrentSkinUpdated", for whichever system exists
    // (the log starts before the start-up creates one).
    static void RegisterEvents(eng::EventLog& log);

    explicit SkinSystem(Settings settings);

    // The parameters must be Settings (InvalidCastError otherwise) with a catalogue (ArgumentNullError
    // naming skinData otherwise). Sets IsInitialized.
    static std::unique_ptr<SkinSystem> Create(Commons::Init::ISystemParameters* parameters);
    // Follows the level events and the changers that register on their own; makes the pool.
    void Initialize(Settings settings);

    const SkinTheme& CurrentTheme() const { return currentTheme_; }
    const Settings& GetSettings() const { return settings_; }

    // Loads the theme from the stored record (key 30), filling empty names with the defaults.
    void SetToCurrentSkin();
    void HandleStoreSkinInitialization() { SetToCurrentSkin(); }

    // Makes the skin the theme's one of its kind, applies it to the registered changers of that kind,
    // then raises OnCurrentSkinUpdated.
    void SetSkinTo(const std::shared_ptr<Vantrel::Gameplay::Skins::Data::SkinData>& skin);
    void SetCurrentThemeUpdated();

    // On the first call only: asks every enabled changer to register.
    void UpdateFrame(float deltaTime);

    // A changer takes the theme's skin of its kind at once; null is ignored.
    void Register(Vantrel::Gameplay::Skins::Controllers::SkinChangerBase* changer) override;
    SkinResource GetSkinResource(const std::string& path) override;
    void Recycle(eng::Transform& node) override;

    // Null until Initialize.
    const ResourcePool::SkinResourcePool* Pool() const { return pool_.get(); }

    // The skin changers have been asked to initialise (done once, on the first frame).
    bool hasPassedStart = false;

  private:
    using ChangerList = std::vector<eng::Ref<Vantrel::Gameplay::Skins::Controllers::SkinChangerBase>>;

    void OnLevelCreated();
    void OnLevelDestroying();
    ChangerList& Changers(SkinTypes type) { return changers_[type]; }

    // Only the event log listens: it exists before any system does.
    static inline eng::Event<> recordedUpdates_;

    Settings settings_;
    SkinTheme currentTheme_;
    std::shared_ptr<StorePersistence> persistence_;
    // Shooter changers under ShooterSkin; ball and pool-part changers together under BallSkin.
    std::map<SkinTypes, ChangerList> changers_;
    std::unique_ptr<ResourcePool::SkinResourcePool> pool_;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon::Skins
