#pragma once

#include "engine/events/event.h"
#include "engine/object/component.h"

namespace quellon {

class Ball;

// The hoop every level ends at. So far it carries what the players need of it: the scored event and
// the dunk hand-over. Scoring, rim-outs and near misses arrive with the hoop itself.
class Hoop : public eng::Component {
  public:
    // A shot or a dunk scored; true when it came from long range.
    static inline eng::Event<bool> OnShotScored;

    // The dunker lets go of the ball once the dunk clip has finished.
    void Dunk(Ball& ball, bool breakBackboard);
};

}  // namespace quellon
