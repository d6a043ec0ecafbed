/*
 * Turns a swing value from -1 to 1 into a world height for the indicator. Setup sizes the zones
 * and stores the heights of the anchors and their midpoint; each update interpolates between
 * those, so Setup has to run first. Enable hides the indicator and leaves a routine to show it a
 * frame later.
 */
#include "game/ui/dunk_bar_ui_tap_timing.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "game/gameplay/dunk_controller_settings.h"

namespace quellon {

namespace {

void SetYScale(eng::ui::Image* image, float yScale) {
    if (image == nullptr) return;
    eng::Transform& transform = image->GetTransform();
    eng::Vec3 scale = transform.LocalScale();
    scale.y = yScale;
    transform.SetLocalScale(scale);
}

float WorldHeight(const eng::ui::RectNode* node) {
    return node == nullptr ? 0.0f : node->WorldPosition().y;
}

}  // namespace

void DunkBarUITapTiming::Setup(const DunkController::Settings* settings) {
    if (settings != nullptr && barMaxLengthRefImg) {
        const DunkControllerTapTiming::Settings& ranges = settings->tapTimingSettings;
        // The reference bar's scale is the unit for the zones: with a full scale of 2 and a range
        // of 0.3, a zone gets a y scale of 0.6.
        const float full = barMaxLengthRefImg->GetTransform().LocalScale().y;
        SetYScale(dunkFailZoneImg.Get(), full);
        SetYScale(coolDunkZoneImg.Get(), full * ranges.dunkBarFillRangeForDunk);
        SetYScale(amazingDunkZoneImg.Get(), full * ranges.dunkBarFillRangeForAmazingDunk);
        SetYScale(backboardBreakZoneImg.Get(), full * ranges.dunkBarFillRangeForBackboardBreak);
    }
    // Read even when the settings are null. The heights are not refreshed later, so anchors that
    // move need another Setup.
    topAnchorHeight = WorldHeight(topAnchor.Get());
    bottomAnchorHeight = WorldHeight(bottomAnchor.Get());
    centerHeight = (topAnchorHeight + bottomAnchorHeight) * 0.5f;
}

void DunkBarUITapTiming::DunkBarFillUpdated(float value) {
    if (!indicator) return;
    eng::ui::RectNode* node = indicator->GetObject().GetComponent<eng::ui::RectNode>();
    if (node == nullptr) return;
    // With the centre at 500 and the anchors at 700 and 300, a value of 0.5 gives 600 and -0.5
    // gives 400.
    const float height = value >= 0.0f ? eng::Lerp(centerHeight, topAnchorHeight, value)
                                       : eng::Lerp(centerHeight, bottomAnchorHeight, std::abs(value));
    eng::Vec2 position = node->WorldPosition();
    position.y = height;
    node->SetWorldPosition(position);
}

void DunkBarUITapTiming::Enable() {
    DunkBarUI::Enable();
    if (!indicator) return;
    indicator->GetObject().SetActive(false);
    StartRoutine(ShowIndicatorNextFrame());
}

eng::Routine DunkBarUITapTiming::ShowIndicatorNextFrame() {
    co_await eng::NextFrame{};
    // Tested again because the indicator may have gone during the wait.
    if (indicator) indicator->GetObject().SetActive(true);
}

}  // namespace quellon
