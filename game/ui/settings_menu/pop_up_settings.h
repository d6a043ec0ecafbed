#pragma once

#include "engine/events/event.h"
#include "engine/object/component.h"

namespace eng::ui {
class CanvasGroup;
}

namespace Sorrel::Visual::UI {

// The settings pop-up: one at a time, reached through Instance(). Show and Hide fade its canvas group
// on real time, so the pop-up works in a paused game too. While hiding it still takes presses (nothing
// below starts) but its buttons no longer react.
class PopUpSettings final : public eng::Component {
  public:
    static constexpr float kFadeDuration = 0.2f;  // s, real time

    bool HasFrameHooks() const override { return false; }

    // The live pop-up, or nullptr.
    static PopUpSettings* Instance();

    void Show();
    void Hide();
    // Hidden at once, without a fade or the hide event.
    void HideAtOnce();
    // Between a Show and the next Hide.
    bool IsShown() const { return shown_; }

    // Raised when Hide begins, so what the pop-up changed can be shown again below it.
    static inline eng::Event<> OnHide;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    eng::ui::CanvasGroup& Group();

    bool shown_ = false;
};

}  // namespace Sorrel::Visual::UI
