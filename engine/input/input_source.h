#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace eng {

enum class TouchEventKind { Began, Moved, Ended };

// One finger's change, in pixels of the game screen (origin bottom-left, y up).
struct TouchEvent {
    int finger = 0;
    TouchEventKind kind = TouchEventKind::Began;
    Vec2 position{0.0f, 0.0f};
};

// What a source reports for one frame. The engine reuses one frame object, so a steady frame does not
// allocate.
struct InputFrame {
    std::vector<TouchEvent> touches;
    bool backPressed = false;
    // The mouse wheel's turn this frame in notches (away from the player is positive) and where the
    // pointer was, in pixels of the game screen.
    float wheelNotches = 0.0f;
    Vec2 wheelPosition{0.0f, 0.0f};

    void Clear() {
        touches.clear();
        backPressed = false;
        wheelNotches = 0.0f;
    }
};

// The device (window events) or a script; polled once per frame at the start of the frame.
class IInputSource {
  public:
    virtual ~IInputSource() = default;
    // Appends the events of `frame` (the engine's frame count) to `out`, which arrives cleared.
    virtual void Poll(std::int64_t frame, InputFrame& out) = 0;
};

}  // namespace eng
