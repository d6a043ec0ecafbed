#pragma once

#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/ui/settings_menu/settings_handler.h"

namespace eng::ui {
class Button;
}

namespace Sorrel::Visual::UI {

// An entry with a button; OnButtonClicked runs on each click.
class ButtonHandler : public SettingsHandler {
  public:
    void Initialize() override;
    virtual void OnButtonClicked() {}

    // Designer-set.
    eng::Ref<eng::ui::Button> m_Button;

  protected:
    void OnDestroy() override;

  private:
    eng::Subscription click_;
};

}  // namespace Sorrel::Visual::UI
