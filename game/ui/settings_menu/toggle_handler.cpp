/*
 * Routes the change event of the toggle on this object to the virtual OnButtonClicked, so
 * subclasses react without subscribing themselves. With no toggle, m_Toggle stays empty and
 * nothing is subscribed.
 */
#include "game/ui/settings_menu/toggle_handler.h"

#include "engine/object/scene_object.h"
#include "engine/ui/toggle.h"

namespace Sorrel::Visual::UI {

void ToggleHandler::Initialize() {
    m_Toggle = GetObject().GetComponent<eng::ui::Toggle>();
    if (eng::ui::Toggle* toggle = m_Toggle.Get())
        changed_ = toggle->onValueChanged.Subscribe([this](bool isOn) { OnButtonClicked(isOn); }, Weak());
}

// The base part only shows the entry; SoundToggle's override calls it before setting its switch.
void ToggleHandler::Refresh() {
    SetIsActive(true);
}

void ToggleHandler::OnDestroy() {
    changed_.Release();
}

}  // namespace Sorrel::Visual::UI
