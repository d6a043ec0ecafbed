#pragma once

#include <string>
#include <vector>

#include "engine/events/subscription.h"

namespace quellon {

// Watches one level: what the player did, the coins it pays, and the lines the result screens show.
// The values stay after payment until the next level is created, so the result screen can read them.
class CurrencyTrackerSystem {
  public:
    // Coins a level pays, by what happened in it.
    struct Settings {
        float missionCompleteMultiplier = 2.0f;  // on the whole reward when the mission is complete
        int levelPassCurrencyGain = 50;
        int perfectPassCurrencyGain = 10;  // per perfect pass
        int backboardBreakerDunkCurrencyGain = 50;
        int amazingDunkCurrencyGain = 30;
        int coolDunkCurrencyGain = 15;
        int longShotCurrencyGain = 30;
    };

    enum class DataType { Currency = 0, MissionMultiplier = 1, Total = 2, Dummy = 3 };

    // One line of the reward breakdown.
    struct TrackedDatum {
        DataType dataType;
        std::string description;
        std::string value;
        bool operator==(const TrackedDatum&) const = default;
    };

    void Initialize(const Settings& settings);

    // Every possession, the level's first one included (never perfect).
    void PassReceived(bool perfectPass);
    // Exactly one dunk flag: backboard breaker first, then amazing, else cool.
    void DunkScored(bool isAmazingDunk, bool isBackBoardBreaker);
    void ShotScored(bool isLongRange);

    // floor(mission factor × base), in single precision.
    int CalculateTrackedCurrency() const;
    std::vector<TrackedDatum> GetTrackedCurrencyData() const;
    // Clears the pass count and all five flags.
    void ResetTracker();

    void LevelCreated(int levelIndex);
    void LevelResulting(int levelIndex, bool success);
    // Pays the reward into the bank, on a failure too.
    void LevelResulted(int levelIndex, bool success);

    Settings settings;
    bool levelCompleted = false;
    int perfectPassCount = 0;
    bool scoredBackboardBreaker = false;
    bool scoredAmazingDunk = false;
    bool scoredCoolDunk = false;
    bool scoredLongShot = false;

  private:
    bool MissionComplete() const;

    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon
