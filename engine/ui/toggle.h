#pragma once

#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

// An on/off switch: a click flips it. onValueChanged is raised only when the value changes, by a click
// or by SetIsOn; SetIsOnWithoutNotify changes it silently. The graphic object is shown while on.
class Toggle final : public Component, public IPointerDownHandler, public IPointerClickHandler {
  public:
    bool HasFrameHooks() const override { return false; }

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerDown(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;

    Event<bool> onValueChanged;

    bool isOn = true;
    bool interactable = true;
    Ref<SceneObject> graphic;

  protected:
    void OnCreate() override;

  private:
    void ShowGraphic();
};

}  // namespace eng::ui
