/*
 * Slides the store's content sideways between three stops, one for each skin type. Drags feed
 * currentVelocity and the slider sets target; OnFrame turns both into motion, gliding to target
 * when the speed is near zero and otherwise moving by the speed. isOnTheMove marks the time
 * between stops: OnFrame calls onTheMoveCallback on leaving one and tabChangeCallback on reaching
 * one. Initialize comes first, as it stores the callbacks and measures attractionDistance.
 */
#include "game/ui/store/store_tab_glider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/time/time.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tween.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/store/icon_holder.h"
#include "game/ui/store/tab_slider.h"
#include "game/ui/ui_fx_events.h"

namespace quellon::Vantrel::UI::Store {

namespace {

constexpr std::array<SkinTypes, 3> kLockOrder{SkinTypes::BallSkin, SkinTypes::ShooterSkin,
                                              SkinTypes::PoolSkin};

// The stops run the other way round from the types: the ball tab is the rightmost stop.
int StopIndex(SkinTypes type) {
    return 2 - static_cast<int>(type);
}

}  // namespace

// Only the first three stops count. StopAt, NearestStop and MoveTo dereference their nodes
// unchecked, so this must hold before they are called.
bool StoreTabGlider::HasStops() const {
    if (horizontalContentLockingRoots.size() < 3 || contentMovementSliderRoot.Get() == nullptr) return false;
    return std::all_of(horizontalContentLockingRoots.begin(), horizontalContentLockingRoots.begin() + 3,
                       [](const eng::Ref<eng::ui::RectNode>& stop) { return stop.Get() != nullptr; });
}

float StoreTabGlider::StopAt(int index) const {
    return horizontalContentLockingRoots[static_cast<std::size_t>(index)]->CanvasPosition().x;
}

float StoreTabGlider::Stop(SkinTypes type) const {
    return HasStops() ? StopAt(StopIndex(type)) : 0.0f;
}

// A tie keeps the lower index: with stops at 0, 100 and 200, x = 50 gives 0 and x = 120 gives 100.
float StoreTabGlider::NearestStop(float x) const {
    float nearest = StopAt(0);
    for (int i = 1; i < 3; ++i) {
        if (std::abs(x - StopAt(i)) < std::abs(x - nearest)) nearest = StopAt(i);
    }
    return nearest;
}

void StoreTabGlider::Initialize(std::function<void(SkinTypes)> onTabChange, std::function<void()> onTheMove) {
    tabChangeCallback = std::move(onTabChange);
    onTheMoveCallback = std::move(onTheMove);
    TabSlider* slider = controlSlider.Get();
    if (slider != nullptr) slider->Initialize([this](float p) { OnForcingPercentage(p); });
    if (HasStops()) attractionDistance = (StopAt(2) - StopAt(0)) * kAttractionShare;
    // This sets only target, so the content glides to the ball tab over the next frames, whereas
    // MoveToDefault puts it there at once.
    OnForcingPercentage(1.0f);
    if (slider != nullptr) slider->SetPercentage(0.0f);
    if (tabChangeCallback) tabChangeCallback(SkinTypes::BallSkin);
    currentType = SkinTypes::BallSkin;
}

void StoreTabGlider::OnForcingPercentage(float p) {
    if (HasStops()) target = StopAt(0) + (StopAt(2) - StopAt(0)) * p;
}

void StoreTabGlider::MoveToDefault() {
    if (HasStops()) {
        MoveTo(StopAt(2));
        target = StopAt(2);
    }
    currentVelocity = 0.0f;
    currentPercentage = 1.0f;
    currentType = SkinTypes::BallSkin;
    if (TabSlider* slider = controlSlider.Get()) slider->MoveToDefault();
    if (tabChangeCallback) tabChangeCallback(currentType);
    // The tab was reported just above; clearing this keeps OnFrame from reporting it again as an
    // arrival.
    isOnTheMove = false;
}

// Besides the slider and the lists' vertical scrolling, the flag stops drags and all movement in
// OnFrame.
void StoreTabGlider::SetInteractionTo(bool interactable) {
    isInteractable = interactable;
    if (TabSlider* slider = controlSlider.Get()) slider->SetInteractionTo(interactable);
    for (const eng::Ref<eng::ui::ScrollView>& scroll : scrolls) {
        if (eng::ui::ScrollView* live = scroll.Get()) live->vertical = interactable;
    }
}

void StoreTabGlider::OnBeginDrag(const eng::ui::PointerData& data) {
    if (!isInteractable) return;
    // Starting from the press position lets the first OnDrag count the distance moved before the
    // drag began.
    if (!prev) prev = data.pressViewportPosition;
    // A drag takes over from a glide; a target left set would pull the content back once the speed
    // fell.
    target.reset();
}

// Moves nothing itself: the finger's step is added to the speed, and OnFrame applies it.
void StoreTabGlider::OnDrag(const eng::ui::PointerData& data) {
    if (!isInteractable || !prev) return;
    currentVelocity += (data.viewportPosition.x - prev->x) * kDragGain;
    prev = data.viewportPosition;
}

void StoreTabGlider::OnEndDrag(const eng::ui::PointerData&) {
    // Cleared before any return, since OnFrame takes a set prev to mean that a finger still holds
    // the content.
    prev.reset();
    // A finger held still long enough leaves no speed to carry on with: glide to the nearest tab
    // rather than rest between two.
    if (!HasStops() || target || std::abs(currentVelocity) >= 0.01f) return;
    const float x = contentMovementSliderRoot->CanvasPosition().x;
    if (std::abs(x - NearestStop(x)) >= kLockDistance) target = NearestStop(x);
}

void StoreTabGlider::MoveTo(float x) {
    eng::ui::RectNode& node = *contentMovementSliderRoot;
    node.SetCanvasPosition({x, node.CanvasPosition().y});
}

// Tells whether x rests on a stop, and makes that stop's tab the current one.
bool StoreTabGlider::TestTabLocks(float x) {
    for (SkinTypes tab : kLockOrder) {
        if (std::abs(x - StopAt(StopIndex(tab))) >= kLockDistance) continue;
        // Only a new tab stops the motion. Doing so for the current tab would hold the content in
        // place, since a drag starts within that tab's lock distance.
        if (tab != currentType) {
            UIFxEvents::TriggerUIScrollSnap(static_cast<int>(tab));
            currentVelocity = 0.0f;
        }
        currentType = tab;
        return true;
    }
    return false;
}

// Turns outward speed inward with a size set by the frame time, not by the speed of impact. Speed
// already pointing inward is kept.
void StoreTabGlider::ClampWithBorderBounce(float& x, float dt) {
    if (x < StopAt(0)) {
        if (currentVelocity < 0.0f) currentVelocity = std::abs(dt * kBorderBounce);
        x = StopAt(0);
    } else if (x > StopAt(2)) {
        if (currentVelocity > 0.0f) currentVelocity = -std::abs(dt * kBorderBounce);
        x = StopAt(2);
    }
}

// The lower limit keeps decay from leaving the content crawling between tabs. Zero is left alone,
// so content at rest isn't set moving.
void StoreTabGlider::LimitFreeSpeed() {
    currentVelocity = std::clamp(currentVelocity, -kMaxSpeed, kMaxSpeed);
    if (currentVelocity != 0.0f && std::abs(currentVelocity) < kMinSpeed)
        currentVelocity = std::copysign(kMinSpeed, currentVelocity);
}

void StoreTabGlider::ApplyMagnetism(float x, float dt) {
    // Content resting on a stop is left alone, so the magnet doesn't hold back a drag away from
    // it.
    if (!isOnTheMove) return;
    for (int i = 0; i < 3; ++i) {
        const float stop = StopAt(i);
        const float d = std::abs(x - stop);
        // Pulls only within a ring around the stop, as d is a divisor below. With a stop at 100
        // and x at 80, the pull is added and moves the content right.
        if (d >= attractionDistance * kMagnetInnerShare && d <= attractionDistance) {
            const float pull = dt * (kMagnetStrength / std::pow(d, kMagnetExponent));
            currentVelocity += stop > x ? pull : -pull;
        } else if (d < kSnapDistance) {
            MoveTo(stop);
            currentVelocity = 0.0f;
        }
    }
}

void StoreTabGlider::OnFrame() {
    if (!HasStops()) return;
    float x = contentMovementSliderRoot->CanvasPosition().x;
    // Tested before the interaction check, so currentType follows the content even while input is
    // off. It may also zero the speed, which sends this frame to the glide below.
    const bool onStop = TestTabLocks(x);
    if (!isInteractable) return;
    if (onStop) {
        if (isOnTheMove) {
            isOnTheMove = false;
            if (tabChangeCallback) tabChangeCallback(currentType);
        }
    } else if (!isOnTheMove) {
        isOnTheMove = true;
        if (onTheMoveCallback) onTheMoveCallback();
    }
    const float dt = eng::Time::Delta();
    if (std::abs(currentVelocity) < 0.01f) {
        if (target) {
            // Closes a share of the gap each frame: if dt * kGlideRate is 0.2, a gap of 100
            // becomes 80. The cap at 1 makes a long frame land on the target instead of passing
            // it.
            x += (*target - x) * std::min(1.0f, dt * kGlideRate);
            MoveTo(x);
            if (std::abs(x - *target) < kGlideArrival) {
                // Only the snap onto the stop matters here, as any pull added to the speed is
                // cleared below.
                ApplyMagnetism(x, dt);
                target.reset();
            }
        }
        currentVelocity = 0.0f;
        return;
    }
    // Runs before the step, so a step may end past a border and is brought back on the next moving
    // frame.
    ClampWithBorderBounce(x, dt);
    x += currentVelocity * dt;
    const float span = StopAt(2) - StopAt(0);
    // With stops from -800 to 800 and x = 400 this is 0.75, and the slider, which counts the other
    // way, gets 0.25. Outer stops at the same place would divide by zero, so they give 1.
    currentPercentage = span != 0.0f ? (x - StopAt(0)) / span : 1.0f;
    if (TabSlider* slider = controlSlider.Get()) slider->SetPercentage(1.0f - currentPercentage);
    MoveTo(x);
    currentVelocity *= kDecay;
    // Under a finger the speed is neither limited nor pulled; both apply once the drag ends.
    if (!prev) {
        LimitFreeSpeed();
        ApplyMagnetism(x, dt);
    }
}

// Scrolls the current tab's list, so currentType must already be the holder's tab. Unless forced,
// a shift smaller than kScrollLockSlack is skipped.
void StoreTabGlider::LockVerticalScrollOnTo(const IconHolder& holder, bool isForced, bool willUseTween) {
    const auto index = static_cast<std::size_t>(currentType);
    eng::ui::ScrollView* scroll = index < scrolls.size() ? scrolls[index].Get() : nullptr;
    if (scroll == nullptr || scroll->content.Get() == nullptr) return;
    eng::ui::RectNode& content = *scroll->content.Get();
    const eng::ui::RectNode* view = scroll->viewport.Get() != nullptr
                                        ? scroll->viewport.Get()
                                        : scroll->GetObject().GetComponent<eng::ui::RectNode>();
    if (view == nullptr) return;
    // The icon to the middle of the list, as far as the list can go.
    const float iconFromMiddle = holder.Position().y - view->CanvasPosition().y;
    eng::Vec2 goal = content.anchoredPosition;
    // With the icon at 300, the view at 100 and the content at 50, the goal is 50 - 200 = -150,
    // before InBounds limits it.
    goal.y -= iconFromMiddle;
    goal = scroll->InBounds(goal);
    if (!isForced && std::abs(goal.y - content.anchoredPosition.y) < kScrollLockSlack) return;
    // Speed left from a flick would otherwise carry the list away from the goal.
    scroll->StopMovement();
    if (!willUseTween) {
        content.anchoredPosition = goal;
        return;
    }
    const eng::Ref<eng::ui::RectNode> node = &content;
    eng::tween::To<eng::Vec2>(
        content, [node] { return node->anchoredPosition; },
        [node](eng::Vec2 at) {
            if (eng::ui::RectNode* live = node.Get()) live->anchoredPosition = at;
        },
        goal, kScrollTweenSeconds)
        .SetEase(eng::tween::Ease::InSine);
}

}  // namespace quellon::Vantrel::UI::Store
