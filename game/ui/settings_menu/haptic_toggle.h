#pragma once

#include "game/ui/settings_menu/toggle_handler.h"

namespace Sorrel::Visual::UI {

// On while haptics are enabled; a switch flips and stores the player's choice.
class HapticToggle final : public ToggleHandler {
  public:
    bool HasFrameHooks() const override { return false; }
    void Refresh() override;
    void OnButtonClicked(bool isSelected) override;
};

}  // namespace Sorrel::Visual::UI
