/*
 * Listens to the button on its own object and, once enough clicks are counted, hides the settings
 * pop-up and shows the consent debugger.
 */
#include "game/ui/settings_menu/debugger_button.h"

#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/settings_menu/pop_up_settings.h"
#include "platform/publisher/publisher_sdk.h"

namespace Sorrel::Visual::UI {

void DebuggerButton::OnCreate() {
    if (eng::ui::Button* button = GetObject().GetComponent<eng::ui::Button>())
        click_ = button->onClick.Subscribe([this] { OnButtonClicked(); }, Weak());
}

void DebuggerButton::OnDestroy() {
    click_.Release();
}

void DebuggerButton::OnButtonClicked() {
    // Starting from 5, five clicks count down to 0 and return; the sixth goes on.
    if (ClicksNeeded > 0) {
        --ClicksNeeded;
        return;
    }
    if (PopUpSettings* popUp = PopUpSettings::Instance()) popUp->Hide();
    eng::platform::PublisherSdk::Instance().ShowConsentDebugger();
}

}  // namespace Sorrel::Visual::UI
