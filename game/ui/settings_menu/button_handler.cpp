/*
 * Initialize ties the bound button's click to OnButtonClicked, and OnDestroy ends the
 * subscription; without a button nothing is subscribed.
 */
#include "game/ui/settings_menu/button_handler.h"

#include "engine/ui/button.h"

namespace Sorrel::Visual::UI {

void ButtonHandler::Initialize() {
    if (eng::ui::Button* button = m_Button.Get())
        click_ = button->onClick.Subscribe([this] { OnButtonClicked(); }, Weak());
}

void ButtonHandler::OnDestroy() {
    click_.Release();
}

}  // namespace Sorrel::Visual::UI
