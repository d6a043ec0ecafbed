/*
 * Runs the coin balance through its reads, additions, removals and in-level collecting, against a
 * store in a temporary directory. Changes are observed by two routes: the balance the bank returns
 * and the tuples of balance, change and bulk flag that a subscription appends to `changes`. The
 * level tests drive the bank through level events, so a level has to be started before coins are
 * collected and resulted before deferred coins show in the balance.
 */
#include "commons/shop/currency_system.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "platform/data_directory.h"
#include "support/temp_dir.h"

namespace currency_system_test {

using quellon::Commons::Data::CommonData;
using quellon::Commons::Data::Persistence;
using quellon::Commons::Levels::LevelEvents;
using quellon::Commons::Shop::CurrencySystem;

using Change = std::tuple<int, int, bool>;

class CurrencySystemTest : public ::testing::Test {
  protected:
    // The body runs after `data` is constructed, so its path is valid here, and the bank is
    // initialized later still, by Start.
    CurrencySystemTest() { eng::platform::DataDirectory::Set(data.Path()); }

    void Start(int startingAmount, bool immediate) { bank.Initialize(startingAmount, immediate); }

    testsupport::TempDir data;
    CurrencySystem bank;
    std::vector<Change> changes;
    // The event is static, so it belongs to no single bank. Declared after `changes`, the
    // subscription is destroyed before the vector its lambda writes to.
    eng::Subscription recording = CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe(
        [this](int balance, int change, bool bulk) { changes.emplace_back(balance, change, bulk); });
};

TEST_F(CurrencySystemTest, FirstReadGivesAndStoresTheStartingAmount) {
    Start(120, false);
    EXPECT_EQ(bank.SoftCurrencyAmount(), 120);
    // The fallback of -1 would come back if the read had returned 120 without storing it.
    EXPECT_EQ(Persistence::Instance().GetData<int>(CommonData::SoftCurrency, -1), 120);
}

TEST_F(CurrencySystemTest, AffordabilityGivesTheCoinsStillMissing) {
    struct Case {
        int balance;
        int required;
        bool affordable;
        int missing;
    };
    // Missing coins are required minus balance, floored at 0: 100 - 70 = 30, 10 - (-20) = 30, and
    // 150 against 100 gives 0.
    for (const Case c : {Case{70, 100, false, 30}, Case{100, 100, true, 0}, Case{150, 100, true, 0},
                         Case{-20, 10, false, 30}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " of " + std::to_string(c.required));
        Persistence::Instance().SetData<int>(CommonData::SoftCurrency, c.balance);
        EXPECT_EQ(bank.CanAffordSoftCurrencyAmount(c.required), std::make_pair(c.affordable, c.missing));
    }
}

TEST_F(CurrencySystemTest, AddingAndRemovingWriteTheBalanceAndReportEachChange) {
    Start(50, false);
    EXPECT_EQ(bank.AddSoftCurrency(25, true), 75);
    // Removing does not test the balance: it may go negative.
    EXPECT_EQ(bank.RemoveSoftCurrency(100), -25);
    EXPECT_EQ(bank.SoftCurrencyAmount(), -25);
    EXPECT_EQ(changes, (std::vector<Change>{{75, 25, true}, {-25, -100, false}}));
}

TEST_F(CurrencySystemTest, LevelResultingPaysTheCollectedCoinsEvenWhenNone) {
    Start(10, false);
    LevelEvents::TriggerLevelStarted(0);
    LevelEvents::TriggerLevelResulting(0, false);
    EXPECT_EQ(changes, (std::vector<Change>{{10, 0, false}}));
}

TEST_F(CurrencySystemTest, CollectedCoinsArePaidOnceAtLevelEndOrAtOnce) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        CurrencySystem system;
        system.Initialize(0, immediate);
        // The store is shared by both passes and the first leaves 7 in it, so the balance is put
        // back to 0.
        Persistence::Instance().SetData<int>(CommonData::SoftCurrency, 0);
        LevelEvents::TriggerLevelStarted(0);
        EXPECT_EQ(system.CollectSoftCurrency(4), 4);
        EXPECT_EQ(system.CollectSoftCurrency(3), 7);
        EXPECT_EQ(system.SoftCurrencyAmount(), immediate ? 7 : 0);
        LevelEvents::TriggerLevelResulting(0, true);
        // With immediate payment the 4 + 3 coins are already in the balance, and paying them again
        // would give 14.
        EXPECT_EQ(system.SoftCurrencyAmount(), 7);
        // A new level starts counting from nothing.
        LevelEvents::TriggerLevelStarted(1);
        EXPECT_EQ(system.SoftCurrencyAmountCollectedInLevel(), 0);
    }
}

TEST_F(CurrencySystemTest, MultiplyingCountsTheLevelsCoinsThatManyTimes) {
    Start(0, true);
    std::vector<int> multipliers;
    eng::Subscription multiplied = CurrencySystem::OnCoinMultiplierSetForLevel.Subscribe(
        [&](int multiplier) { multipliers.push_back(multiplier); });
    bank.CollectSoftCurrency(6);
    bank.MultiplySoftCurrencyCollectedInLevel(3);
    EXPECT_EQ(multipliers, std::vector<int>{3});
    EXPECT_EQ(bank.SoftCurrencyAmount(), 18);
    // The 6 coins were paid on collecting, so tripling adds just 6 * (3 - 1) = 12, in one bulk
    // change.
    EXPECT_EQ(changes.back(), Change(18, 12, true));
}

}  // namespace currency_system_test
