/*
 * Keeps pressed_ from pointer down to pointer up and derives the tint from it; a click raises
 * onClick only if the button and the groups above it allow it.
 */
#include "engine/ui/button.h"

#include "engine/object/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace eng::ui {

void Button::SetInteractable(bool value) {
    interactable = value;
    // Otherwise a press still held would show pressedColor again if the button were turned back
    // on.
    if (!value) pressed_ = false;
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled() || !GroupsAllowInteraction(GetObject())) return;
    onClick.Raise();
}

Color Button::CurrentTint() const {
    if (!interactable || !GroupsAllowInteraction(GetObject())) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerData& /*data*/) {
    pressed_ = interactable;
}

void Button::OnPointerUp(const PointerData& /*data*/) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerData& /*data*/) {
    Click();
}

}  // namespace eng::ui
