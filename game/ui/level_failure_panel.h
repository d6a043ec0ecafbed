#pragma once

#include "engine/events/event.h"

namespace eng {
class EventLog;
}

namespace quellon::ProjectInitializer::UI {

// The failure screen's one call into gameplay, ahead of the panel itself: the player watched the
// rewarded video and skips the level.
class LevelFailurePanel {
  public:
    LevelFailurePanel() = delete;

    static inline eng::Event<> OnSkipLevelRequested;
    static void RegisterEvents(eng::EventLog& log);
};

}  // namespace quellon::ProjectInitializer::UI
