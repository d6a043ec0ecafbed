#pragma once

#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/ui/settings_menu/settings_handler.h"

namespace eng::ui {
class Toggle;
}

namespace Sorrel::Visual::UI {

// An entry with a toggle on its own object. OnButtonClicked hears every change of the toggle, also the
// ones Refresh makes, so an override must tell a player's switch from the echo of showing the state.
class ToggleHandler : public SettingsHandler {
  public:
    // Takes the toggle on this object and listens to it.
    void Initialize() override;
    void Refresh() override;
    virtual void OnButtonClicked(bool /*isSelected*/) {}

    eng::Ref<eng::ui::Toggle> m_Toggle;

  protected:
    void OnDestroy() override;

  private:
    eng::Subscription changed_;
};

}  // namespace Sorrel::Visual::UI
