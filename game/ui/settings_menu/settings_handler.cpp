/*
 * Records the entry's state and passes it to the sub-element's object; without a sub-element only
 * the flag changes.
 */
#include "game/ui/settings_menu/settings_handler.h"

#include "engine/object/scene_object.h"
#include "game/ui/settings_menu/list_sub_element.h"

namespace Sorrel::Visual::UI {

void SettingsHandler::SetIsActive(bool value) {
    m_IsActive = value;
    if (ListSubElement* element = m_SubElement.Get()) element->GetObject().SetActive(value);
}

}  // namespace Sorrel::Visual::UI
