#pragma once

#include "engine/events/event.h"

namespace eng {
class EventLog;
}

namespace quellon::Commons::Levels {

// The steps of a level's life, each raised with the level index. Handlers run in subscription order;
// LevelSystem subscribes first to OnLevelResulted and OnLevelDestroyed, so later subscribers already see
// the advanced index and the next level's setup under way.
class LevelEvents {
  public:
    LevelEvents() = delete;

    // Adds every event to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // The level scene has finished loading.
    static inline eng::Event<int> OnLevelCreated;
    static void TriggerLevelCreated(int level) { OnLevelCreated.Raise(level); }

    // After the player entity has started the level.
    static inline eng::Event<int> OnLevelStarted;
    static void TriggerLevelStarted(int level) { OnLevelStarted.Raise(level); }

    // The level-end delay after the player's result is over; OnLevelResulted follows at once.
    static inline eng::Event<int, bool> OnLevelResulting;
    static void TriggerLevelResulting(int level, bool success) { OnLevelResulting.Raise(level, success); }

    static inline eng::Event<int, bool> OnLevelResulted;
    static void TriggerLevelResulted(int level, bool success) { OnLevelResulted.Raise(level, success); }

    // Before the level scene starts to unload.
    static inline eng::Event<int> OnLevelDestroying;
    static void TriggerLevelDestroying(int level) { OnLevelDestroying.Raise(level); }

    // The level scene has finished unloading.
    static inline eng::Event<int> OnLevelDestroyed;
    static void TriggerLevelDestroyed(int level) { OnLevelDestroyed.Raise(level); }
};

}  // namespace quellon::Commons::Levels
