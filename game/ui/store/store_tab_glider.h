#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/pointer_events.h"
#include "game/skins/skin_types.h"

namespace eng::ui {
class RectNode;
class ScrollView;
}  // namespace eng::ui

namespace quellon::Vantrel::UI::Store {

class IconHolder;
class TabSlider;

// The store's three lists side by side on a node the player swipes: the swipe keeps its speed for a
// while, slows down, is drawn to the nearest tab and snaps onto it. Positions and speeds are in
// reference units of the canvas, so the constants feel the same on every screen.
class StoreTabGlider final : public eng::Component,
                             public eng::ui::IBeginDragHandler,
                             public eng::ui::IDragHandler,
                             public eng::ui::IEndDragHandler {
  public:
    // Speed per unit of finger movement in viewport coordinates (1 = the screen's width).
    static constexpr float kDragGain = 7000.0f;
    // Kept of the speed each frame.
    static constexpr float kDecay = 0.97f;
    static constexpr float kBorderBounce = 275.0f;
    static constexpr float kMaxSpeed = 5000.0f;
    static constexpr float kMinSpeed = 100.0f;
    static constexpr float kMagnetStrength = 400000.0f;
    static constexpr float kMagnetExponent = 1.4f;
    // Magnetism pulls from this share of attractionDistance out to all of it.
    static constexpr float kMagnetInnerShare = 0.25f;
    static constexpr float kAttractionShare = 0.25f;
    static constexpr float kSnapDistance = 25.0f;
    static constexpr float kLockDistance = 5.0f;
    static constexpr float kGlideRate = 10.0f;
    static constexpr float kGlideArrival = 20.0f;
    // A list scrolls to an icon only when that moves it this far (reference units).
    static constexpr float kScrollLockSlack = 250.0f;
    static constexpr float kScrollTweenSeconds = 0.4f;

    void Initialize(std::function<void(SkinTypes)> tabChangeCallback,
                    std::function<void()> onTheMoveCallback);
    void MoveToDefault();
    void SetInteractionTo(bool interactable);
    // Scrolls the current tab's list so that the icon's row is in view.
    void LockVerticalScrollOnTo(const IconHolder& holder, bool isForced, bool willUseTween);
    // Glides to the point p of the way from the pool tab (0) to the ball tab (1).
    void OnForcingPercentage(float p);

    void OnBeginDrag(const eng::ui::PointerData& data) override;
    void OnDrag(const eng::ui::PointerData& data) override;
    void OnEndDrag(const eng::ui::PointerData& data) override;

    SkinTypes CurrentType() const { return currentType; }
    bool IsOnTheMove() const { return isOnTheMove; }
    bool IsInteractable() const { return isInteractable; }
    float CurrentVelocity() const { return currentVelocity; }
    float CurrentPercentage() const { return currentPercentage; }
    // The tab's stop in reference units: where the moving node sits while that tab is in front.
    float Stop(SkinTypes type) const;

    // Designer-set. The stops: index 2 is the ball tab, 1 the shooter tab, 0 the pool tab.
    std::vector<eng::Ref<eng::ui::RectNode>> horizontalContentLockingRoots;
    eng::Ref<eng::ui::RectNode> contentMovementSliderRoot;
    eng::Ref<TabSlider> controlSlider;
    // Indexed by SkinTypes.
    std::vector<eng::Ref<eng::ui::ScrollView>> scrolls;

  protected:
    void OnFrame() override;

  private:
    bool HasStops() const;
    float StopAt(int index) const;
    float NearestStop(float x) const;
    void MoveTo(float x);
    // Whether x is on a tab's stop; reaching a new one snaps to it.
    bool TestTabLocks(float x);
    void ClampWithBorderBounce(float& x, float dt);
    void LimitFreeSpeed();
    void ApplyMagnetism(float x, float dt);

    std::function<void(SkinTypes)> tabChangeCallback;
    std::function<void()> onTheMoveCallback;
    std::optional<eng::Vec2> prev;
    float currentVelocity = 0.0f;
    float currentPercentage = 1.0f;
    std::optional<float> target;
    float attractionDistance = 0.0f;
    SkinTypes currentType = SkinTypes::BallSkin;
    bool isInteractable = true;
    bool isOnTheMove = false;
};

}  // namespace quellon::Vantrel::UI::Store
