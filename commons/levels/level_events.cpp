/*
 * Registers the level events with an event log under fixed names, labelling the arguments in the
 * order they are raised: the level index, then the success flag where there is one.
 */
#include "commons/levels/level_events.h"

#include "engine/events/event_log.h"

namespace quellon::Commons::Levels {

void LevelEvents::RegisterEvents(eng::EventLog& log) {
    log.Register("LevelEvents.OnLevelCreated", OnLevelCreated, "level");
    log.Register("LevelEvents.OnLevelStarted", OnLevelStarted, "level");
    log.Register("LevelEvents.OnLevelResulting", OnLevelResulting, "level", "success");
    log.Register("LevelEvents.OnLevelResulted", OnLevelResulted, "level", "success");
    log.Register("LevelEvents.OnLevelDestroying", OnLevelDestroying, "level");
    log.Register("LevelEvents.OnLevelDestroyed", OnLevelDestroyed, "level");
}

}  // namespace quellon::Commons::Levels
