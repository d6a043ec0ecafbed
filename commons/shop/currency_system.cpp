/*
 * Tracks soft currency as a stored balance plus a per-level collected count. Collected coins reach
 * the balance either at once or when the level's result comes in, depending on one setting.
 * Balance changes go through AddSoftCurrency, which stores the new value before raising the event.
 * Initialize must run first, as it supplies the starting amount and subscribes to the level
 * events.
 */
#include "commons/shop/currency_system.h"

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "commons/shop/currency_system_parameters.h"

namespace quellon::Commons::Shop {

using Data::CommonData;
using Data::Persistence;
using Levels::LevelEvents;

std::unique_ptr<CurrencySystem> CurrencySystem::Create(Init::ISystemParameters* parameters) {
    const auto& settings =
        Init::SystemParametersAs<CurrencySystemParameters>(parameters, "CurrencySystemParameters");
    auto system = std::make_unique<CurrencySystem>();
    system->Initialize(settings.startingSoftCurrencyAmount, settings.immediatelyAddCollectedCurrencyToBank);
    return system;
}

void CurrencySystem::Initialize(int startingAmount, bool immediatelyAddCollectedCurrency) {
    this->startingAmount = startingAmount;
    immediatelyAddCollectedCurrencyToBank = immediatelyAddCollectedCurrency;
    // The handlers capture this, so the object must not move while subscribed; Create keeps it on
    // the heap behind a unique_ptr.
    subscriptions_.Add(LevelEvents::OnLevelStarted.Subscribe([this](int level) { LevelStarted(level); }));
    subscriptions_.Add(LevelEvents::OnLevelResulting.Subscribe(
        [this](int level, bool success) { LevelResulting(level, success); }));
}

int CurrencySystem::SoftCurrencyAmount() const {
    return Persistence::Instance().GetData<int>(CommonData::SoftCurrency, startingAmount);
}

int CurrencySystem::AddSoftCurrency(int amount, bool bulkChange) {
    const int balance = SoftCurrencyAmount() + amount;
    Persistence::Instance().SetData<int>(CommonData::SoftCurrency, balance);
    OnSoftCurrencyAmountChanged.Raise(balance, amount, bulkChange);
    return balance;
}

// A balance equal to the required amount is enough. With 30 coins and 50 required the result is
// (false, 20).
std::pair<bool, int> CurrencySystem::CanAffordSoftCurrencyAmount(int required) const {
    const int balance = SoftCurrencyAmount();
    if (balance >= required) return {true, 0};
    return {false, required - balance};
}

int CurrencySystem::CollectSoftCurrency(int amount) {
    softCurrencyAmountCollectedInLevel += amount;
    if (immediatelyAddCollectedCurrencyToBank) AddSoftCurrency(amount, false);
    return softCurrencyAmountCollectedInLevel;
}

void CurrencySystem::MultiplySoftCurrencyCollectedInLevel(int multiplier) {
    OnCoinMultiplierSetForLevel.Raise(multiplier);
    // Adds only the extra share, because the collected coins themselves are paid separately: 10
    // collected with multiplier 3 adds 20 here, for 30 in all.
    AddSoftCurrency(softCurrencyAmountCollectedInLevel * (multiplier - 1), true);
}

void CurrencySystem::LevelStarted(int /*level*/) {
    softCurrencyAmountCollectedInLevel = 0;
}

// Paid even when nothing was collected: listeners count on the change-0 event at every level end.
void CurrencySystem::LevelResulting(int /*level*/, bool /*success*/) {
    // Skipped in immediate mode, where CollectSoftCurrency has already paid the coins.
    if (!immediatelyAddCollectedCurrencyToBank) AddSoftCurrency(softCurrencyAmountCollectedInLevel, false);
}

}  // namespace quellon::Commons::Shop
