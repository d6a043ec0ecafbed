#pragma once

#include "game/ui/settings_menu/toggle_handler.h"

namespace Sorrel::Visual::UI {

// On while sound plays. Showing the state raises the toggle's change too; that echo agrees with the
// audio state and so changes nothing.
class SoundToggle final : public ToggleHandler {
  public:
    bool HasFrameHooks() const override { return false; }
    void Refresh() override;
    void OnButtonClicked(bool isSelected) override;
};

}  // namespace Sorrel::Visual::UI
