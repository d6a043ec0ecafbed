#pragma once

#include "engine/events/event.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {

class Image;

// A pressable area. It takes the press under it even while not interactable (so nothing behind it
// reacts), but raises onClick only when interactable. Its target graphic is tinted by state.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  public:
    bool HasFrameHooks() const override { return false; }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // What a tap does: raises onClick when interactable and enabled, else nothing.
    void Click();
    bool Pressed() const { return pressed_; }
    // The tint the target graphic shows now.
    Color CurrentTint() const;

    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;

    Event<> onClick;

    bool interactable = true;
    Ref<Image> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

  private:
    bool pressed_ = false;
};

}  // namespace eng::ui
