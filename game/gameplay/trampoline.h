#pragma once

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace quellon {

class Ball;

// A trampoline in the pool. So far only what the shot controller meets of it: the bounce that sends
// the ball on along bounceOutVector.
class Trampoline : public eng::Component {
  public:
    static inline eng::Event<Trampoline&, Ball&, eng::Vec3> OnBallBouncedOffTrampoline;
};

}  // namespace quellon
