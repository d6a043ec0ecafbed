/*
 * Places a marker between the two outer stops in proportion to a percentage, and turns a section
 * click into that percentage plus a mirrored one for the registered callback. Clicks and the reset
 * share SetPercentage, which is also open to outside callers. The label is worked out per frame
 * from where the marker really stands, not from the stored value, and the marker is then pulled
 * back between the stops.
 */
#include "game/ui/store/tab_slider.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/ui/ui_fx_events.h"

namespace quellon::Vantrel::UI::Store {

void TabSlider::OnCreate() {
    for (std::size_t i = 0; i < sectionButtons.size(); ++i) {
        const int section = static_cast<int>(i);
        if (eng::ui::Button* button = sectionButtons[i].Get())
            clicks.Add(button->onClick.Subscribe([this, section] { OnClickSection(section); }, Weak()));
    }
}

void TabSlider::OnDestroy() {
    clicks.ReleaseAll();
}

void TabSlider::Initialize(std::function<void(float)> callback) {
    percentageCallback = std::move(callback);
}

// Leaves left and right untouched when it fails, so callers must not rely on them then. Three
// stops are required although the middle one's position is not read.
bool TabSlider::Span(float& left, float& right) const {
    if (horizontalContentLockingRoots.size() < 3) return false;
    const eng::ui::RectNode* first = horizontalContentLockingRoots[0].Get();
    const eng::ui::RectNode* last = horizontalContentLockingRoots[2].Get();
    if (first == nullptr || last == nullptr) return false;
    left = first->CanvasPosition().x;
    right = last->CanvasPosition().x;
    return true;
}

void TabSlider::SetPercentage(float percentage) {
    currentPercentage = percentage;
    eng::ui::RectNode* marker = contentMovementSliderRoot.Get();
    float left = 0.0f;
    float right = 0.0f;
    if (marker == nullptr || !Span(left, right)) return;
    const eng::Vec2 at = marker->CanvasPosition();
    marker->SetCanvasPosition({left + (right - left) * percentage, at.y});
}

void TabSlider::MoveToDefault() {
    SetPercentage(0.0f);
}

void TabSlider::SetInteractionTo(bool interactable) {
    isInteractable = interactable;
}

void TabSlider::OnClickSection(int lockNr) {
    if (!isInteractable) return;
    UIFxEvents::TriggerButtonClicked();
    // Sections 0, 1 and 2 give 0, 0.5 and 1 here. The callback counts the other way, from pool to
    // ball, so a click on the pool section sends it 0.
    const float percentage = static_cast<float>(lockNr) * 0.5f;
    SetPercentage(percentage);
    if (percentageCallback) percentageCallback(1.0f - percentage);
}

void TabSlider::OnFrame() {
    eng::ui::RectNode* marker = contentMovementSliderRoot.Get();
    float left = 0.0f;
    float right = 0.0f;
    // Stops at the same position would make the division below a division by zero.
    if (!isInteractable || marker == nullptr || !Span(left, right) || right == left) return;
    const eng::Vec2 at = marker->CanvasPosition();
    const float p = (at.x - left) / (right - left);
    const int label = p < kShooterLabelFrom ? 0 : p < kPoolLabelFrom ? 1 : 2;
    eng::ui::Text* text = buttonLabel.Get();
    if (label != shownLabel && text != nullptr && static_cast<std::size_t>(label) < contentLabels.size()) {
        text->SetText(contentLabels[static_cast<std::size_t>(label)]);
        shownLabel = label;
    }
    // std::clamp needs its low bound first, so min and max keep the call valid even when the stops
    // run right to left.
    const float clamped = std::clamp(at.x, std::min(left, right), std::max(left, right));
    if (clamped != at.x) marker->SetCanvasPosition({clamped, at.y});
}

}  // namespace quellon::Vantrel::UI::Store
