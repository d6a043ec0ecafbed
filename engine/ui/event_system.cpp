/*
 * Follows one touch from press to release through press_, and handles the wheel apart from it.
 * Begin picks the handlers and keeps them as weak handles, so later events still reach them
 * wherever the touch moves, and one freed meanwhile is left out. Only a press that some handler
 * wants makes press_ active; without that, Held and Ended touches are ignored. Data reads press_
 * and screen_, so both must be set before an event is built.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/object/component.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {

namespace {

// The first enabled component from the target up that implements Handler.
template <class Handler>
WeakObject FirstHandler(const SceneObject* target) {
    for (const SceneObject* at = target; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (dynamic_cast<Handler*>(component.get()) != nullptr) return component->Weak();
        }
    }
    return {};
}

// The first enabled drag handler from the target up that takes a drag starting this way.
WeakObject FirstDragTaker(const SceneObject* target, const PointerData& start) {
    for (const SceneObject* at = target; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            const auto* handler = dynamic_cast<const IBeginDragHandler*>(component.get());
            if (handler != nullptr && handler->TakesDrag(start)) return component->Weak();
        }
    }
    return {};
}

template <class Handler>
Handler* Live(const WeakObject& handler) {
    return dynamic_cast<Handler*>(handler.Get());
}

template <class Handler, class Call>
void Send(World& world, const WeakObject& handler, const char* what, Call call) {
    // Being enabled was checked when the handler was chosen, not here, so one disabled since then
    // still gets its events.
    if (Handler* live = Live<Handler>(handler)) {
        world.Contain([what] { return what; }, [&] { call(*live); });
    }
}

}  // namespace

PointerData EventSystem::Data(Vec2 position, Vec2 delta) const {
    // A size of zero or less counts as 1, to keep the divisions below finite.
    const Vec2 screen{screen_.x > 0.0f ? screen_.x : 1.0f, screen_.y > 0.0f ? screen_.y : 1.0f};
    return PointerData{0,
                       position,
                       press_.pressPosition,
                       delta,
                       position / screen,
                       delta / screen,
                       press_.pressPosition / screen};
}

void EventSystem::Update(Input& input, World& world) {
    screen_ = input.ScreenSize();
    if (input.WheelNotches() != 0.0f) Wheel(world, input.WheelPosition(), input.WheelNotches());
    // The raw touch still shows one that HideTouchFromGame has hidden, so a handled press can be
    // followed to its end.
    const Touch& touch = input.RawFirstTouch();
    switch (touch.phase) {
        case TouchPhase::None:
            return;
        case TouchPhase::Began:
            Begin(input, world, touch.position);
            return;
        case TouchPhase::Held:
            if (press_.active) Move(world, touch.position);
            return;
        case TouchPhase::Ended:
            if (press_.active) End(world, touch.position);
            return;
    }
}

void EventSystem::Begin(Input& input, World& world, Vec2 position) {
    press_ = {};
    const Hit hit = hits_.TopTarget(world, position);
    if (hit.target == nullptr) return;
    press_.down = FirstHandler<IPointerDownHandler>(hit.target);
    press_.click = FirstHandler<IPointerClickHandler>(hit.target);
    press_.drag = FirstHandler<IBeginDragHandler>(hit.target);
    press_.up = FirstHandler<IPointerUpHandler>(hit.target);
    press_.target = hit.target->Weak();
    // An up handler alone does not claim the touch. The drag handler found above only counts for
    // this test; Move picks the real one once the direction is known.
    if (!press_.down.Alive() && !press_.click.Alive() && !press_.drag.Alive()) return;
    input.HideTouchFromGame();
    press_.active = true;
    press_.pressPosition = position;
    press_.lastPosition = position;
    // With a scale of 2 the threshold is 20 pixels; an offset of (12, 16) is exactly 20 long and
    // starts no drag yet.
    press_.thresholdPixels = kDragThreshold * hit.canvas->ScaleFactor();
    const PointerData data = Data(position, {0.0f, 0.0f});
    Send<IPointerDownHandler>(world, press_.down, "pointer down",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(World& world, Vec2 position) {
    const Vec2 delta = position - press_.lastPosition;
    press_.lastPosition = position;
    const PointerData data = Data(position, delta);
    if (!press_.moved) {
        const Vec2 offset = position - press_.pressPosition;
        if (std::hypot(offset.x, offset.y) <= press_.thresholdPixels) return;
        press_.moved = true;
        // Asked once per press, with the whole offset since the press instead of this frame's
        // delta. If the target has been freed, nothing takes the drag.
        press_.drag =
            FirstDragTaker(dynamic_cast<const SceneObject*>(press_.target.Get()), Data(position, offset));
        press_.dragging = press_.drag.Alive();
        Send<IBeginDragHandler>(world, press_.drag, "begin drag",
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Also runs on the frame the drag begins, with that frame's delta only: after moves of 6 and 6
    // against a threshold of 10, the first 6 is in no delta the handler gets.
    if (press_.dragging && (delta.x != 0.0f || delta.y != 0.0f)) {
        Send<IDragHandler>(world, press_.drag, "drag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Wheel(World& world, Vec2 position, float notches) {
    const Hit hit = hits_.TopTarget(world, position);
    if (hit.target == nullptr) return;
    PointerData data = Data(position, {0.0f, 0.0f});
    data.scrollDelta = {0.0f, notches};
    Send<IScrollHandler>(world, FirstHandler<IScrollHandler>(hit.target), "scroll",
                         [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::End(World& world, Vec2 position) {
    // Taken in first, so that a last jump past the threshold makes this a drag and not a click.
    Move(world, position);
    const PointerData data = Data(position, {0.0f, 0.0f});
    Send<IPointerUpHandler>(world, press_.up, "pointer up",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!press_.moved && press_.click.Alive()) {
        const Hit release = hits_.TopTarget(world, position);
        // Handlers are compared, not targets, so letting go over another child of the same button
        // still clicks.
        if (FirstHandler<IPointerClickHandler>(release.target) == press_.click) {
            Send<IPointerClickHandler>(world, press_.click, "pointer click",
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (press_.dragging) {
        Send<IEndDragHandler>(world, press_.drag, "end drag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    press_ = {};
}

}  // namespace eng::ui
