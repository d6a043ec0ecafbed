/*
 * Keeps a toggle in line with the haptic service, whose flag is the inverse: HapticDisable true
 * shows as off.
 */
#include "game/ui/settings_menu/haptic_toggle.h"

#include "engine/ui/toggle.h"
#include "game/services/selective_haptic_trigger.h"

namespace Sorrel::Visual::UI {

namespace {

bool HapticsEnabled() {
    return !SelectiveHapticTrigger::Instance()->HapticDisable();
}

}  // namespace

void HapticToggle::Refresh() {
    ToggleHandler::Refresh();
    if (eng::ui::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(HapticsEnabled());
}

void HapticToggle::OnButtonClicked(bool isSelected) {
    // The service is flipped, not set, so a call that matches the current state must not reach it.
    if (isSelected != HapticsEnabled()) SelectiveHapticTrigger::Instance()->ToggleHaptic();
}

}  // namespace Sorrel::Visual::UI
