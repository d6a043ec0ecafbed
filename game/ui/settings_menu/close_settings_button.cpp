/*
 * A click hides the live settings pop-up, or does nothing when there is none.
 */
#include "game/ui/settings_menu/close_settings_button.h"

#include "game/ui/settings_menu/pop_up_settings.h"

namespace Sorrel::Visual::UI {

void CloseSettingsButton::OnButtonClicked() {
    if (PopUpSettings* popUp = PopUpSettings::Instance()) popUp->Hide();
}

}  // namespace Sorrel::Visual::UI
