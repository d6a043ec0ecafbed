#pragma once

#include "engine/object/component.h"

namespace quellon {

class Shooter;

// A water slide a slide rider rides after catching the ball. So far only the rider's hand-over
// exists; the ride, its slow motion and the drop at the end arrive with the slides.
class WaterSlide : public eng::Component {
  public:
    // Called by the rider once he holds the ball.
    void RideSlide(Shooter& /*shooter*/) {}
};

}  // namespace quellon
