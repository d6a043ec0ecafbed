#pragma once

#include "game/ui/settings_menu/button_handler.h"

namespace Sorrel::Visual::UI {

// Hides the settings pop-up.
class CloseSettingsButton final : public ButtonHandler {
  public:
    bool HasFrameHooks() const override { return false; }
    void OnButtonClicked() override;
};

}  // namespace Sorrel::Visual::UI
