/*
 * Runs the skin store: opening and closing it, random purchases, equipping, and the free ball skin
 * earned over a cycle of levels. Ownership and equipped names live in the save record, while looks
 * go through the skin system, whose update event comes back here to announce what is equipped.
 * Start-up has three stages: Initialize finds the skin system, the initial scene brings the
 * record, and a delayed step in UpdateFrame marks equipped skins as owned and prepares the free
 * skin.
 */
#include "game/store/store_system.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "commons/data/persistence.h"
#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/levels/scenes.h"
#include "commons/utility/list_extensions.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/events/event_log.h"
#include "game/data/persistence_data.h"
#include "game/init/game_systems.h"
#include "game/services/analytics_controller.h"
#include "game/services/analytics_events.h"
#include "game/services/game_parameters.h"
#include "game/skins/skin_system.h"

namespace quellon::Vantrel::Store {

namespace {

using Commons::Data::Persistence;
using Gameplay::Skins::Data::BallSkinData;
using Gameplay::Skins::Data::PoolSkinData;
using Gameplay::Skins::Data::ShooterSkinData;
using Gameplay::Skins::Data::SkinData;
using Gameplay::Skins::Data::SkinDataHolder;
using Support::Parameters::GameParameters;
using Vantrel::Data::PersistenceData;

// Compared with the summed frame times in UpdateFrame.
constexpr float kStartUpStepDelay = 0.5f;
// Returned when storeType holds a value outside the enum.
constexpr int kPriceOfAnUnknownType = 9999;

// The catalogue entry of that name as the kind the type sells; null when the entry is of another kind.
std::shared_ptr<SkinData> SkinOfType(const SkinDataHolder& catalogue, const std::string& name,
                                     SkinTypes type) {
    switch (type) {
        case SkinTypes::BallSkin:
            return catalogue.GetSkinData<BallSkinData>(name);
        case SkinTypes::ShooterSkin:
            return catalogue.GetSkinData<ShooterSkinData>(name);
        case SkinTypes::PoolSkin:
            return catalogue.GetSkinData<PoolSkinData>(name);
    }
    // Reached only by a number cast to SkinTypes that matches no enumerator.
    throw eng::ArgumentOutOfRangeError("storeType",
                                       "not a skin type: " + std::to_string(static_cast<int>(type)));
}

void LogNamed(const char* event, const std::string& name) {
    const eng::platform::AnalyticsParameters parameters{{AnalyticsParameterKeys::NAME, name}};
    AnalyticsController::LogEvent(event, std::nullopt, &parameters);
}

}  // namespace

void StoreSystem::RegisterEvents(eng::EventLog& log) {
    log.Register("StoreSystem.OnStoreClicked", OnStoreClicked);
    log.Register("StoreSystem.OnPurchaseEvent", OnPurchaseEvent);
    log.Register("StoreSystem.OnStoreIsReady", OnStoreIsReady);
    log.Register("StoreSystem.OnStoreIsReadyForGUI", OnStoreIsReadyForGUI);
    log.Register("StoreSystem.OnSkinEquiped", OnSkinEquiped, "skinName");
    log.Register("StoreSystem.OnPlayRandomUnlockAnimation", OnPlayRandomUnlockAnimation, "skinName");
    log.Register("StoreSystem.OnUpdateSkinCamera", OnUpdateSkinCamera, "skinType");
}

std::unique_ptr<StoreSystem> StoreSystem::Create() {
    return std::make_unique<StoreSystem>();
}

// Subscribed already in the constructor, yet the handler uses skinSystem, so Initialize has to run
// before the initial scene finishes loading.
StoreSystem::StoreSystem() {
    subscriptions.Add(
        Commons::Levels::Scenes::OnInitSceneLoaded.Subscribe([this] { CompleteInitialization(); }));
}

void StoreSystem::Initialize(Commons::Init::ISystemParameters* parameters) {
    const Settings& settings =
        Commons::Init::SystemParametersAs<Settings>(parameters, "StoreSystem.Settings");
    // The count is used as a divisor in UpdatePartialSkinUnlockData, where zero would be an
    // integer division by zero.
    if (settings.levelCountForNewSkinUnlock < 1) {
        throw eng::ArgumentOutOfRangeError("levelCountForNewSkinUnlock",
                                           "the free skin needs a cycle of at least one level, not " +
                                               std::to_string(settings.levelCountForNewSkinUnlock));
    }
    skinSystem = Init::GameSystems::SkinSystem();
    if (skinSystem == nullptr)
        throw eng::InvalidOperationError("The store is created after the skin system it equips through");
    storeSettings = settings;
    // Both checks precede the subscriptions, so a rejected call leaves no handler behind.
    subscriptions.Add(skinSystem->OnCurrentSkinUpdated.Subscribe([this] { OnCurrentSkinUpdated(); }));
    subscriptions.Add(
        Commons::Levels::LevelEvents::OnLevelCreated.Subscribe([this](int level) { OnLevelCreated(level); }));
    IsInitialized = true;
}

void StoreSystem::CompleteInitialization() {
    Persistence& store = Persistence::Instance();
    persistence = store.GetData<Data::StorePersistence>(PersistenceData::StorePersistence,
                                                        std::make_shared<Data::StorePersistence>());
    // A save may hold null here: start a new record rather than read through it.
    if (persistence == nullptr) {
        persistence = std::make_shared<Data::StorePersistence>();
        store.SetData<Data::StorePersistence>(PersistenceData::StorePersistence, persistence);
    }
    // The record is in place by now, and the theme is loaded before listeners hear that the store
    // is ready.
    skinSystem->SetToCurrentSkin();
    OnStoreIsReady.Raise();
    OnStoreIsReadyForGUI.Raise();
}

void StoreSystem::UpdateFrame(float deltaTime) {
    if (willOpenStoreOnTheNextFrame) {
        willOpenStoreOnTheNextFrame = false;
        OpenStore();
    }
    // A negative timer means the step is done. Starting from 0 with frames of 0.3, it reaches 0.6
    // on the second frame and runs then, or on the first later frame that has a record.
    if (initializationTimerForPersistence >= 0.0f) {
        initializationTimerForPersistence += deltaTime;
        // Waits for the record, which comes with the initial scene.
        if (initializationTimerForPersistence >= kStartUpStepDelay && persistence != nullptr) {
            HandleSupportSystemInitialization();
            initializationTimerForPersistence = -1.0f;
        }
    }
}

void StoreSystem::HandleSupportSystemInitialization() {
    for (const std::string& name : persistence->CurrentSkins()) {
        // Equipped skins count as owned. With no saved digest, the first name fails the check and
        // its unlock writes a digest; the other names are then tested against a valid list and
        // added if absent. The loop walks the equipped names, which adding an unlock does not
        // alter.
        if (!persistence->IsUnlocked(name)) persistence->AddToUnlockedSkins(name);
    }
    Persistence::Instance().Save();
    UpdatePartialSkinUnlockData();
}

void StoreSystem::OpenStore() {
    AnalyticsController::LogEvent(AnalyticsEvents::STORE_OPENED);
    // Starts a new visit; OnRandomUnlock sets it and StoreClosed reports it.
    hasUserSpentCurrency = false;
    OnStoreClicked.Raise();
    // SetCurrentStoreType stays silent while the store is closed, so the tab chosen before opening
    // is announced here.
    OnUpdateSkinCamera.Raise(storeType);
    isStoreOpen = true;
}

void StoreSystem::StoreClosed() {
    const eng::platform::AnalyticsParameters parameters{
        {AnalyticsParameterKeys::HAS_SPENT_CURRENCY, hasUserSpentCurrency}};
    AnalyticsController::LogEvent(AnalyticsEvents::STORE_CLOSED, std::nullopt, &parameters);
    // An empty value tells the camera's listeners that no tab is shown.
    OnUpdateSkinCamera.Raise(std::nullopt);
    isStoreOpen = false;
}

void StoreSystem::SetCurrentStoreType(SkinTypes type) {
    storeType = type;
    if (isStoreOpen) OnUpdateSkinCamera.Raise(type);
}

int StoreSystem::GetUnlockPrice() const {
    const GameParameters& parameters = *GameParameters::Instance();
    switch (storeType) {
        case SkinTypes::BallSkin:
            return parameters.GetInt("BallSkin_Unlock_Price");
        case SkinTypes::ShooterSkin:
            return parameters.GetInt("ShooterSkin_Unlock_Price");
        case SkinTypes::PoolSkin:
            return parameters.GetInt("PoolSkin_Unlock_Price");
    }
    return kPriceOfAnUnknownType;
}

void StoreSystem::OnRandomUnlock() {
    Commons::Shop::CurrencySystem& bank = *Commons::Init::BaseGameSystems::CurrencySystem();
    if (!bank.CanAffordSoftCurrencyAmount(GetUnlockPrice()).first) return;
    const std::string name = GetRandomSkin(storeType);
    // An empty name means that nothing is left to draw, so the player is not charged.
    if (name.empty()) return;
    LogNamed(AnalyticsEvents::USER_UNLOCKED_STORE_SKIN, name);
    persistence->AddToUnlockedSkins(name);
    bank.RemoveSoftCurrency(GetUnlockPrice());
    OnPurchaseEvent.Raise();
    OnPlayRandomUnlockAnimation.Raise(name);
    hasUserSpentCurrency = true;
}

// Draws from the catalogue's skins of the type, leaving out owned ones and the free skin on offer,
// which would otherwise be sold while it is being earned. Returns an empty string when none
// remain.
std::string StoreSystem::GetRandomSkin(SkinTypes type) {
    std::vector<std::string> names = storeSettings.dataHolder->GetSkinsOfType(type);
    const auto offered = std::find(names.begin(), names.end(), persistence->CurrentUnlockSkin());
    if (offered != names.end()) names.erase(offered);
    // Walks backwards because erasing shifts only the later entries, which have already been
    // checked.
    for (std::size_t i = names.size(); i-- > 0;) {
        if (persistence->IsUnlocked(names[i])) names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Commons::Utility::ListExtensions::Shuffle(names);
    if (names.empty()) return {};
    return std::move(names.front());
}

void StoreSystem::EquipSkinRequest(const std::string& name) {
    if (!persistence->IsUnlocked(name)) return;
    std::shared_ptr<SkinData> skin = SkinOfType(*storeSettings.dataHolder, name, storeType);
    // Saved into this tab's slot, a skin of another kind would be the wrong kind at the next start.
    if (skin == nullptr) {
        eng::Log::Warning("The skin '" + name + "' is not of the store's current tab; it is not equipped");
        return;
    }
    // The slot is written before SetSkinTo, since that call leads back to OnCurrentSkinUpdated,
    // which reads the slots to announce the equipped names.
    persistence->SetCurrentSkinAs(name, storeType);
    Persistence::Instance().Save();
    skinSystem->SetSkinTo(skin);
}

// Announces the owned skins of all the slots, not just the one that changed.
void StoreSystem::OnCurrentSkinUpdated() {
    for (const std::string& name : persistence->CurrentSkins()) {
        if (persistence->IsUnlocked(name)) OnSkinEquiped.Raise(name);
    }
}

void StoreSystem::OnLevelCreated(int levelIndex) {
    currentLevelIndex = levelIndex;
    // Without the record (no initial scene yet) the start-up step makes this update later.
    if (persistence != nullptr) UpdatePartialSkinUnlockData();
    // Passes the request on to UpdateFrame, so the store opens on a frame update and not inside
    // the level event.
    if (willAutoOpenTheStoreOnNewLevel) {
        willAutoOpenTheStoreOnNewLevel = false;
        willOpenStoreOnTheNextFrame = true;
    }
}

void StoreSystem::UpdatePartialSkinUnlockData() {
    const int cycle = storeSettings.levelCountForNewSkinUnlock;
    DropUnknownPendingSkin();
    // No offer runs before the saved zone. With a cycle of 5 and zone 3, level 14 gives 14 / 5 = 2
    // and stops here, while level 15 gives 3 and goes on.
    if (currentLevelIndex / cycle < persistence->CurrentUnlockSkinZoneLevel()) {
        partialSkinUnlockState.reset();
        return;
    }
    // A new skin is picked only on a cycle's first level, and only if none is pending. Dropping
    // the old state makes the code below build one for the new name.
    if (currentLevelIndex % cycle == 0 && persistence->CurrentUnlockSkin().empty()) {
        persistence->SetCurrentPartialUnlockSkinNameTo(GetRandomSkin(SkinTypes::BallSkin),
                                                       currentLevelIndex / cycle);
        partialSkinUnlockState.reset();
    }
    // Progress counts the current level as done. With a cycle of 5, level 5 gives 6 % 5 = 1, so
    // 0.2, and level 8 gives 0.8; level 9 gives 10 % 5 = 0, which the next line turns into a full
    // 1.0.
    float perc = static_cast<float>((currentLevelIndex + 1) % cycle) / static_cast<float>(cycle);
    if (perc <= 0.0f) perc = 1.0f;
    if (partialSkinUnlockState) {
        partialSkinUnlockState->Update(perc);
    } else if (const std::string& name = persistence->CurrentUnlockSkin(); !name.empty()) {
        // Looked up without a catch: a saved name has passed DropUnknownPendingSkin, and a new one
        // was drawn from the catalogue. The last argument below is one level's share of the cycle,
        // 0.2 for 5 levels.
        const std::shared_ptr<BallSkinData> skin = storeSettings.dataHolder->GetSkinData<BallSkinData>(name);
        partialSkinUnlockState.emplace(skin != nullptr ? skin->Icon() : nullptr, name, perc,
                                       1.0f / static_cast<float>(cycle));
    }
    Persistence::Instance().Save();
}

// Runs first in the update, so an unusable saved name is cleared early enough for the same call to
// pick a replacement on a cycle's first level.
void StoreSystem::DropUnknownPendingSkin() {
    const std::string& name = persistence->CurrentUnlockSkin();
    if (name.empty()) return;
    std::shared_ptr<BallSkinData> skin;
    try {
        skin = storeSettings.dataHolder->GetSkinData<BallSkinData>(name);
    } catch (const eng::ApplicationError&) {
    }
    if (skin != nullptr) return;
    // Logged before the reset, because name refers to the very string that the reset empties.
    eng::Log::Warning("The saved free skin '" + name +
                      "' is not a ball skin of the catalogue; no longer offered");
    persistence->SetCurrentPartialUnlockSkinNameTo({}, persistence->CurrentUnlockSkinZoneLevel());
    partialSkinUnlockState.reset();
}

void StoreSystem::RequestPartialSkinUnlock() {
    const std::string name = persistence->CurrentUnlockSkin();
    if (name.empty()) return;
    // The unlock is saved before the offer is cleared, so the skin is owned by the time it stops
    // being pending.
    persistence->AddToUnlockedSkins(name);
    LogNamed(AnalyticsEvents::USER_UNLOCKED_FREE_SKIN, name);
    ResetPartialSkinState();
}

void StoreSystem::ResetPartialSkinState() {
    persistence->SetCurrentPartialUnlockSkinNameTo({}, persistence->CurrentUnlockSkinZoneLevel());
    Persistence::Instance().Save();
}

}  // namespace quellon::Vantrel::Store
