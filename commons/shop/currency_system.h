#pragma once

#include <memory>
#include <utility>

#include "commons/init/system_parameters.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"

namespace quellon::Commons::Shop {

// The coin bank. The balance lives in the save (key SoftCurrency), so there is no cached copy to drift.
class CurrencySystem {
  public:
    // new balance, signed change, bulk change
    static inline eng::Event<int, int, bool> OnSoftCurrencyAmountChanged;
    static inline eng::Event<int> OnCoinMultiplierSetForLevel;

    // The parameters must be CurrencySystemParameters (otherwise an invalid-cast error).
    static std::unique_ptr<CurrencySystem> Create(Init::ISystemParameters* parameters);

    void Initialize(int startingAmount, bool immediatelyAddCollectedCurrency);

    // The first read of a player with nothing stored stores the starting amount.
    int SoftCurrencyAmount() const;
    // A negative amount spends.
    int AddSoftCurrency(int amount, bool bulkChange);
    // Does not test the balance: callers ask CanAffordSoftCurrencyAmount first.
    int RemoveSoftCurrency(int amount) { return AddSoftCurrency(-amount, false); }
    // (true, 0), or (false, coins still missing).
    std::pair<bool, int> CanAffordSoftCurrencyAmount(int required) const;

    int CollectSoftCurrency(int amount);
    // The level's collected coins end up counted multiplier times in all.
    void MultiplySoftCurrencyCollectedInLevel(int multiplier);
    int SoftCurrencyAmountCollectedInLevel() const { return softCurrencyAmountCollectedInLevel; }

    void LevelStarted(int level);
    void LevelResulting(int level, bool success);

  private:
    int softCurrencyAmountCollectedInLevel = 0;
    int startingAmount = 0;
    bool immediatelyAddCollectedCurrencyToBank = false;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon::Commons::Shop
