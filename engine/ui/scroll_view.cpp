/*
 * Scrolls by writing the content node's anchoredPosition. OffsetAt is the shared measure: the
 * correction that brings the content back in bounds from a given position, zero when none is
 * needed. While a drag lasts, OnDrag sets the position and OnFrame samples its motion into
 * velocity_; after the release OnFrame takes over and either pulls the content back or lets it
 * coast. Both work in the view's units, so screen pixels are divided by its PixelsPerUnit first.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/object/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_node.h"

namespace eng::ui {

namespace {

// How far past an end a drag of `overStretch` shows the content: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but does not pass it: a stretch of 100 in a view of 100 shows
    // 100 × (1 - 1 / 1.55), about 35.5.
    const float shown = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(shown, overStretch);
}

}  // namespace

const RectNode* ScrollView::View() const {
    if (const RectNode* node = viewport.Get()) return node;
    return GetObject().GetComponent<RectNode>();
}

Vec2 ScrollView::OffsetAt(Vec2 anchored) const {
    const RectNode* node = content.Get();
    const RectNode* view = View();
    if (node == nullptr || view == nullptr) return {0.0f, 0.0f};
    const Vec2 units = view->PixelsPerUnit();
    // A view squashed to nothing cannot be divided by, so the content counts as in bounds.
    if (units.x == 0.0f || units.y == 0.0f) return {0.0f, 0.0f};
    const auto viewCorners = view->WorldCorners();
    const auto contentCorners = node->WorldCorners();
    // The corners belong to the node's current position; the shift tests another one without
    // moving the node. It relies on the content's parent having units as large as the view's.
    const Vec2 shift = anchored - node->anchoredPosition;
    const Vec2 viewMin = viewCorners[0] / units;
    const Vec2 viewMax = viewCorners[2] / units;
    const Vec2 contentMin = contentCorners[0] / units + shift;
    const Vec2 contentMax = contentCorners[2] / units + shift;
    Vec2 offset{0.0f, 0.0f};
    // Horizontally the content keeps to the left end, vertically to the top end.
    if (contentMax.x - contentMin.x <= viewMax.x - viewMin.x || contentMin.x > viewMin.x) {
        // Content that fits is pinned here rather than left to float: a view from 0 to 100 and
        // content from 30 to 90 give -30.
        offset.x = viewMin.x - contentMin.x;
    } else if (contentMax.x < viewMax.x) {
        offset.x = viewMax.x - contentMax.x;
    }
    if (contentMax.y - contentMin.y <= viewMax.y - viewMin.y || contentMax.y < viewMax.y) {
        offset.y = viewMax.y - contentMax.y;
    } else if (contentMin.y > viewMin.y) {
        offset.y = viewMin.y - contentMin.y;
    }
    return offset;
}

Vec2 ScrollView::BoundsOffset() const {
    const RectNode* node = content.Get();
    return node == nullptr ? Vec2{0.0f, 0.0f} : OffsetAt(node->anchoredPosition);
}

bool ScrollView::TakesDrag(const PointerData& data) const {
    const float across = std::abs(data.delta.x);
    const float along = std::abs(data.delta.y);
    // Equal movement passes both tests, so an exact diagonal is taken by a view that scrolls on
    // either axis.
    return (vertical && along >= across) || (horizontal && across >= along);
}

void ScrollView::OnBeginDrag(const PointerData& data) {
    const RectNode* node = content.Get();
    if (node == nullptr || (!vertical && !horizontal)) return;
    dragging_ = true;
    velocity_ = {0.0f, 0.0f};
    // OnDrag measures from this start each time, so the rubber effect does not build up from event
    // to event.
    dragStartContent_ = node->anchoredPosition;
    pressPosition_ = data.pressPosition;
}

void ScrollView::OnDrag(const PointerData& data) {
    RectNode* node = content.Get();
    const RectNode* view = View();
    if (!dragging_ || node == nullptr || view == nullptr) return;
    const Vec2 units = view->PixelsPerUnit();
    if (units.x == 0.0f || units.y == 0.0f) return;
    Vec2 position = dragStartContent_ + (data.position - pressPosition_) / units;
    const Vec2 offset = OffsetAt(position);
    const Vec2 viewSize = view->RectSize();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) {
            // A locked axis keeps its current place, whatever the pointer does.
            position[axis] = node->anchoredPosition[axis];
            continue;
        }
        if (offset[axis] != 0.0f) {
            // The full offset would land on the edge; taking the rubber part off leaves that much
            // showing. 100 past the end of a view of 100, offset -100 becomes about -64.5, leaving
            // 35.5.
            position[axis] += offset[axis] - RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    node->anchoredPosition = position;
}

void ScrollView::OnEndDrag(const PointerData&) {
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerData& data) {
    RectNode* node = content.Get();
    // During a drag the wheel is ignored, since the next OnDrag would overwrite its step from the
    // press.
    if (node == nullptr || dragging_ || (!vertical && !horizontal)) return;
    // A list that only goes sideways takes the wheel sideways.
    const int axis = vertical ? 1 : 0;
    Vec2 position = node->anchoredPosition;
    // The sign flips between axes because the content starts at the top but at the left: the same
    // turn lowers y or raises x, both towards the start.
    position[axis] -= data.scrollDelta.y * kWheelStep * (axis == 1 ? 1.0f : -1.0f);
    node->anchoredPosition = InBounds(position);
    StopMovement();
}

void ScrollView::OnFrame() {
    RectNode* node = content.Get();
    if (node == nullptr) return;
    const float dt = Time::RealDelta();
    // Protects the division below. previousContent_ stays as it was, so movement in a skipped
    // frame counts in the next one.
    if (dt <= 0.0f) return;
    Vec2 position = node->anchoredPosition;
    if (dragging_) {
        // The release keeps the speed of the last frames, smoothed.
        const Vec2 frameVelocity = (position - previousContent_) / dt;
        // A frame of 0.02 s closes 20% of the gap, one of 0.1 s or more all of it. Holding still
        // before the release therefore lets the speed fade.
        velocity_ += (frameVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    } else {
        const Vec2 offset = OffsetAt(position);
        for (int axis = 0; axis < 2; ++axis) {
            if (!Scrolls(axis)) {
                velocity_[axis] = 0.0f;
                continue;
            }
            // Out of bounds the pull comes before coasting, and it works with inertia off too.
            if (offset[axis] != 0.0f) {
                const float target = position[axis] + offset[axis];
                position[axis] = eng::SmoothDamp(position[axis], target, velocity_[axis], elasticity, dt);
                // The pull only nears its end; close and slow enough, it lands there.
                if (std::abs(target - position[axis]) < 0.5f && std::abs(velocity_[axis]) < 10.0f) {
                    position[axis] = target;
                    velocity_[axis] = 0.0f;
                }
            } else if (inertia) {
                // Raising to dt makes the decay independent of frame rate: at rate 0.25, speed 100
                // falls to 25 in one second, whether in one step or two halves.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // Decay alone only shrinks the speed, so a cut-off ends the coast.
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        node->anchoredPosition = position;
    }
    // Recorded in both branches, so a drag's first frame measures from where the content last
    // stood.
    previousContent_ = position;
}

}  // namespace eng::ui
