#pragma once

#include "engine/math/vector.h"

namespace eng::ui {

// What a pointer handler is told. Positions in screen pixels (origin bottom-left, y up); delta is this
// frame's movement. The viewport fields are the same in fractions of the screen (0..1 on each axis), so
// a gain on them feels the same on every screen.
struct PointerData {
    int pointerId = 0;
    Vec2 position{0.0f, 0.0f};
    Vec2 pressPosition{0.0f, 0.0f};
    Vec2 delta{0.0f, 0.0f};
    Vec2 viewportPosition{0.0f, 0.0f};
    Vec2 viewportDelta{0.0f, 0.0f};
    Vec2 pressViewportPosition{0.0f, 0.0f};
    // A wheel's turn in notches (y: away from the player is positive); zero for a touch.
    Vec2 scrollDelta{0.0f, 0.0f};
};

// Handler contracts. A component that implements one receives that event when the pointer's target
// (the top-most shown raycast target under it) is its object or a child of it, and no component nearer
// the target handles the same event: the first handler up the parent chain takes it, ancestors never see
// it. Handlers run at the frame's input snapshot (engine step 1), before any component's frame hook.
class IPointerDownHandler {
  public:
    virtual void OnPointerDown(const PointerData& data) = 0;

  protected:
    ~IPointerDownHandler() = default;
};

// A press and a release over the same handler, with no drag in between.
class IPointerClickHandler {
  public:
    virtual void OnPointerClick(const PointerData& data) = 0;

  protected:
    ~IPointerClickHandler() = default;
};

class IPointerUpHandler {
  public:
    virtual void OnPointerUp(const PointerData& data) = 0;

  protected:
    ~IPointerUpHandler() = default;
};

// A drag starts once the pointer has moved past the drag threshold from its press; then one Drag per
// frame in which it moved, and EndDrag when it lifts. All three go to the handler that took BeginDrag:
// the first one up the chain that takes a drag starting with that movement, so a vertical list can let
// a horizontal drag through to a parent.
class IBeginDragHandler {
  public:
    virtual void OnBeginDrag(const PointerData& data) = 0;
    // data.delta is the whole movement from the press so far.
    virtual bool TakesDrag(const PointerData& data) const {
        (void)data;
        return true;
    }

  protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
  public:
    virtual void OnDrag(const PointerData& data) = 0;

  protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
  public:
    virtual void OnEndDrag(const PointerData& data) = 0;

  protected:
    ~IEndDragHandler() = default;
};

// The mouse wheel turned over the handler's object (or a child), whether or not a touch is down.
class IScrollHandler {
  public:
    virtual void OnScroll(const PointerData& data) = 0;

  protected:
    ~IScrollHandler() = default;
};

}  // namespace eng::ui
