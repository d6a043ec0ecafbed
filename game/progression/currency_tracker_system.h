#pragma once

namespace quellon {

// Stand-in: the level's coin tally arrives with the currency work. Until then it only keeps what the
// shooters report, counted as the tally will count it.
class CurrencyTrackerSystem {
  public:
    // Every possession, the level's first one included (never perfect).
    void PassReceived(bool perfectPass) {
        if (perfectPass) ++perfectPassCount;
    }
    // Exactly one dunk flag: backboard breaker first, then amazing, else cool.
    void DunkScored(bool isAmazingDunk, bool isBackBoardBreaker) {
        if (isBackBoardBreaker)
            scoredBackboardBreaker = true;
        else if (isAmazingDunk)
            scoredAmazingDunk = true;
        else
            scoredCoolDunk = true;
    }

    int perfectPassCount = 0;
    bool scoredBackboardBreaker = false;
    bool scoredAmazingDunk = false;
    bool scoredCoolDunk = false;
    bool scoredLongShot = false;  // set by the hoop
};

}  // namespace quellon
