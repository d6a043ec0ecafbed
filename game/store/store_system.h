#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "game/skins/data/skin_data.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/skin_types.h"
#include "game/store/store_persistence.h"

namespace eng {
class EventLog;
}

namespace quellon::Skins {
class SkinSystem;
}

namespace quellon::Vantrel::Store {

// The player's skin collection: what is unlocked and equipped, the paid random unlock of the tab in
// front, and the free ball skin that fills up over a run of levels. Tells the camera which preview to
// show while the store is open.
class StoreSystem {
  public:
    struct Settings : Commons::Init::ISystemParameters {
        std::shared_ptr<Gameplay::Skins::Data::SkinDataHolder> dataHolder;  // the skin catalogue
        int levelCountForNewSkinUnlock = 0;  // levels per free-skin cycle, at least 1
    };

    // The next free skin as the success screen shows it.
    class PartialSkinUnlockState {
      public:
        PartialSkinUnlockState(std::shared_ptr<eng::Sprite> icon, std::string name, float perc,
                               float fillDelta)
            : icon_(std::move(icon)), name_(std::move(name)), perc_(perc), fillDelta_(fillDelta) {}

        const std::shared_ptr<eng::Sprite>& Icon() const { return icon_; }
        const std::string& Name() const { return name_; }
        // The fill reached after the current level, 0 to 1.
        float Perc() const { return perc_; }
        // The fill one level adds.
        float FillDelta() const { return fillDelta_; }
        void Update(float perc) { perc_ = perc; }

      private:
        std::shared_ptr<eng::Sprite> icon_;
        std::string name_;
        float perc_;
        float fillDelta_;
    };

    static inline eng::Event<> OnStoreClicked;
    static inline eng::Event<> OnPurchaseEvent;
    static inline eng::Event<> OnStoreIsReady;
    static inline eng::Event<> OnStoreIsReadyForGUI;
    static inline eng::Event<const std::string&> OnSkinEquiped;
    static inline eng::Event<const std::string&> OnPlayRandomUnlockAnimation;
    // The preview to show; none when the store has closed.
    static inline eng::Event<std::optional<SkinTypes>> OnUpdateSkinCamera;

    static inline bool IsInitialized = false;

    // Adds the seven events to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    static std::unique_ptr<StoreSystem> Create();
    // Fetches the record once the initial scene has loaded.
    StoreSystem();

    // The parameters must be Settings (otherwise an invalid-cast error) with a cycle of at least one
    // level; the skin system must have been created.
    void Initialize(Commons::Init::ISystemParameters* parameters);
    // The record fetched (created when the save has none) and the theme loaded from it.
    void CompleteInitialization();
    // deltaTime is the scaled frame time.
    void UpdateFrame(float deltaTime);

    void OpenStore();
    void StoreClosed();
    void SetCurrentStoreType(SkinTypes type);
    SkinTypes CurrentStoreType() const { return storeType; }
    bool IsStoreOpen() const { return isStoreOpen; }

    bool IsLocked(const std::string& name) { return !persistence->IsUnlocked(name); }
    int CurrentUnlockPrice() const { return GetUnlockPrice(); }
    // The price of the tab in front, from the game parameters.
    int GetUnlockPrice() const;
    // Pays for a random locked skin of the tab in front; nothing happens when it is unaffordable or
    // every skin of the tab is owned. The store panel equips the skin when its roulette ends.
    void OnRandomUnlock();
    // A random locked skin of that type other than the free skin on offer; empty when there is none.
    std::string GetRandomSkin(SkinTypes type);
    // Equips an unlocked skin of the tab in front; callers set the tab first.
    void EquipSkinRequest(const std::string& name);
    // Raises OnSkinEquiped for every equipped, unlocked skin, in type order.
    void RequestCurrentSkinUpdate() { OnCurrentSkinUpdated(); }

    // The catalogue's skins of that kind, in catalogue order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetSkins() const {
        std::vector<std::shared_ptr<T>> skins;
        for (const std::shared_ptr<Gameplay::Skins::Data::SkinData>& skin :
             storeSettings.dataHolder->Record()) {
            if (auto typed = std::dynamic_pointer_cast<T>(skin)) skins.push_back(std::move(typed));
        }
        return skins;
    }

    const std::optional<PartialSkinUnlockState>& PartialSkinState() const { return partialSkinUnlockState; }
    // The claim after a completed rewarded video.
    void RequestPartialSkinUnlock();
    // The offer is gone (claimed or lost); a new skin is picked at the next cycle start.
    void ResetPartialSkinState();
    void SetToAutoOpenStoreOnNewLevelLoad() { willAutoOpenTheStoreOnNewLevel = true; }
    // The store panel reports its initialisation; the store needs nothing from it.
    void HandleGUIInitialization() {}

    // The record is there: OnStoreIsReady has been raised.
    bool IsReady() const { return persistence != nullptr; }
    // The record shared with the save; null before the initial scene has loaded.
    Data::StorePersistence* Record() const { return persistence.get(); }

  private:
    void OnCurrentSkinUpdated();
    void OnLevelCreated(int levelIndex);
    // Counts the equipped skins as owned (a new player's defaults), then updates the free skin.
    void HandleSupportSystemInitialization();
    void UpdatePartialSkinUnlockData();
    // An edited save may offer a name that is no ball skin of the catalogue: it is dropped, with a warning.
    void DropUnknownPendingSkin();

    Settings storeSettings;
    std::shared_ptr<Data::StorePersistence> persistence;
    SkinTypes storeType = SkinTypes::BallSkin;
    bool isStoreOpen = false;
    int currentLevelIndex = 0;
    std::optional<PartialSkinUnlockState> partialSkinUnlockState;
    bool willAutoOpenTheStoreOnNewLevel = false;
    bool willOpenStoreOnTheNextFrame = false;
    bool hasUserSpentCurrency = false;
    float initializationTimerForPersistence = 0.0f;

    Skins::SkinSystem* skinSystem = nullptr;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::Vantrel::Store
