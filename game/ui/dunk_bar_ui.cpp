/*
 * Keeps the enabled flag and the object's active state in step.
 */
#include "game/ui/dunk_bar_ui.h"

#include "engine/object/scene_object.h"

namespace quellon {

void DunkBarUI::Enable() {
    isEnabled = true;
    GetObject().SetActive(true);
}

void DunkBarUI::Disable() {
    isEnabled = false;
    GetObject().SetActive(false);
}

}  // namespace quellon
