#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {

class RectNode;

// Moves its content (a direct child rect node of the viewport) by drags, with inertia after the
// release and an elastic pull back when the content is dragged past its ends, and by the mouse wheel. The
// content's anchored position is what moves, in the viewport's units. A drag along an axis it does not scroll
// is left to the handlers further up the chain.
class ScrollView final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
  public:
    // Reference units a notch of the mouse wheel moves the content.
    static constexpr float kWheelStep = 150.0f;

    void OnBeginDrag(const PointerData& data) override;
    bool TakesDrag(const PointerData& data) const override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    // A wheel turned away from the player shows what lies above, never past the ends.
    void OnScroll(const PointerData& data) override;

    Vec2 Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity_ = {0.0f, 0.0f}; }
    // How far the content must move (in the viewport's units) to sit inside its bounds: its top at the
    // viewport's top when it is shorter, otherwise covering the viewport.
    Vec2 BoundsOffset() const;
    // The nearest content position to `anchored` that lies inside the bounds.
    Vec2 InBounds(Vec2 anchored) const { return anchored + OffsetAt(anchored); }

    Ref<RectNode> content;
    // The visible area; the scroll view's own rect node when unset.
    Ref<RectNode> viewport;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    // The share of the velocity kept after one second of free movement.
    float decelerationRate = 0.135f;
    // Seconds the pull back into the bounds takes, roughly.
    float elasticity = 0.1f;

  protected:
    void OnFrame() override;

  private:
    const RectNode* View() const;
    Vec2 OffsetAt(Vec2 anchored) const;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

    bool dragging_ = false;
    Vec2 velocity_{0.0f, 0.0f};
    Vec2 dragStartContent_{0.0f, 0.0f};
    Vec2 pressPosition_{0.0f, 0.0f};
    Vec2 previousContent_{0.0f, 0.0f};
};

}  // namespace eng::ui
