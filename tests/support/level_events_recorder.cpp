/*
 * Turns level events into lines of text in one log, through two handler factories: one for events
 * that carry a level, one for those that also carry the outcome.
 */
#include "support/level_events_recorder.h"

#include "commons/levels/level_events.h"
#include "engine/core/format.h"

namespace testsupport {

using quellon::Commons::Levels::LevelEvents;

LevelEventsRecorder::LevelEventsRecorder() {
    const auto index = [this](const char* name) {
        // The handler holds the pointer, not a copy of the text, so name must outlive it, as the
        // string literals below do. It also holds this, so it writes to the log of this very
        // recorder.
        return [this, name](int level) {
            log_.push_back(std::string(name) + "(" + eng::Text::Int(level) + ")");
        };
    };
    const auto result = [this](const char* name) {
        return [this, name](int level, bool success) {
            log_.push_back(std::string(name) + "(" + eng::Text::Int(level) + ", " + eng::Text::Bool(success) +
                           ")");
        };
    };
    subscriptions_.Add(LevelEvents::OnLevelCreated.Subscribe(index("OnLevelCreated")));
    subscriptions_.Add(LevelEvents::OnLevelStarted.Subscribe(index("OnLevelStarted")));
    subscriptions_.Add(LevelEvents::OnLevelResulting.Subscribe(result("OnLevelResulting")));
    subscriptions_.Add(LevelEvents::OnLevelResulted.Subscribe(result("OnLevelResulted")));
    subscriptions_.Add(LevelEvents::OnLevelDestroying.Subscribe(index("OnLevelDestroying")));
    subscriptions_.Add(LevelEvents::OnLevelDestroyed.Subscribe(index("OnLevelDestroyed")));
}

}  // namespace testsupport
