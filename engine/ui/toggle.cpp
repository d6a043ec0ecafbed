/*
 * Keeps the stored value, the graphic and the listeners in step: clicks and SetIsOn share one
 * path, which ends early when nothing changes.
 */
#include "engine/ui/toggle.h"

#include "engine/object/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace eng::ui {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    // Raised last, so a listener that reads IsOn gets the new value.
    onValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::OnPointerDown(const PointerData& /*data*/) {}

void Toggle::OnPointerClick(const PointerData& /*data*/) {
    if (!interactable || !IsActiveAndEnabled() || !GroupsAllowInteraction(GetObject())) return;
    SetIsOn(!isOn);
}

void Toggle::OnCreate() {
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (SceneObject* shown = graphic.Get()) shown->SetActive(isOn);
}

}  // namespace eng::ui
