#pragma once

namespace quellon {

// Coins a level pays, by what happened in it.
struct CurrencyTrackerSystemSettings {
    float missionCompleteMultiplier = 2.0f;  // on the whole reward when the mission is complete
    int levelPassCurrencyGain = 50;
    int perfectPassCurrencyGain = 10;  // per perfect pass
    int backboardBreakerDunkCurrencyGain = 50;
    int amazingDunkCurrencyGain = 30;
    int coolDunkCurrencyGain = 15;
    int longShotCurrencyGain = 30;
};

}  // namespace quellon
