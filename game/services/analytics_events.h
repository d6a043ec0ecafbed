#pragma once

// The events the game logs through AnalyticsController::LogEvent, their parameter keys and the texts
// some parameters take. Names are fixed: the analytics dashboards are built on them.
class AnalyticsEvents {
  public:
    static constexpr const char* LEVEL_STARTED = "LEVEL_STARTED";
    static constexpr const char* LEVEL_SUCCEEDED = "LEVEL_SUCCEEDED";
    static constexpr const char* LEVEL_FAILED = "LEVEL_FAILED";
    static constexpr const char* DUNK_EVENT_COMPLETED = "DUNK_EVENT_COMPLETED";
    static constexpr const char* SHOT_BLOCKED = "SHOT_BLOCKED";
    static constexpr const char* SHOT_FAILED = "SHOT_FAILED";
    // Logged with no parameter map at all.
    static constexpr const char* STORE_OPENED = "STORE_OPENED";
    static constexpr const char* STORE_CLOSED = "STORE_CLOSED";
    static constexpr const char* USER_UNLOCKED_STORE_SKIN = "USER_UNLOCKED_STORE_SKIN";
    static constexpr const char* USER_UNLOCKED_FREE_SKIN = "USER_UNLOCKED_FREE_SKIN";
};

class AnalyticsParameterKeys {
  public:
    // The level index + 1 (int).
    static constexpr const char* LEVEL_NUMBER = "Level_Number";
    // The current mission's name (string).
    static constexpr const char* MISSION_TYPE = "Mission_Type";
    // The mission's status at level end (bool).
    static constexpr const char* MISSION_COMPLETED = "Mission_Completed";
    // One of the AnalyticsDunkResults texts (string).
    static constexpr const char* DUNK_RESULT = "Dunk_Result";
    // Whether currency was spent since the store opened (bool).
    static constexpr const char* HAS_SPENT_CURRENCY = "HasSpentCurrency";
    // A skin id (string).
    static constexpr const char* NAME = "Name";
};

class AnalyticsDunkResults {
  public:
    static constexpr const char* FAILED_DUNK = "Failed_Dunk";
    static constexpr const char* BACKBOARD_BREAKER = "Backboard_Breaker";
    static constexpr const char* AMAZING_DUNK = "Amazing_Dunk";
    static constexpr const char* COOL_DUNK = "Cool_Dunk";

    // The first that applies: failed, broke the backboard, amazing, else cool.
    static constexpr const char* For(bool failed, bool brokeBackboard, bool amazing) {
        if (failed) return FAILED_DUNK;
        if (brokeBackboard) return BACKBOARD_BREAKER;
        if (amazing) return AMAZING_DUNK;
        return COOL_DUNK;
    }
};
