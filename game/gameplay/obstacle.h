#pragma once

#include "engine/events/event.h"
#include "engine/object/component.h"

namespace eng {
class EventLog;
}

namespace quellon {

// A static trigger volume (its object tagged "Obstacle") that stops a ball flying into it; the level
// is lost.
class Obstacle : public eng::Component {
  public:
    // The level controller, the camera and every shooter answer it.
    static inline eng::Event<> OnShotBlocked;
    // Adds the static events to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // The ball has flown into this obstacle; the ball turns to physics right after.
    void BlockShot();
};

}  // namespace quellon
