/*
 * Looks up the image on its own object and tints it with the theme's secondary colour; without an
 * image or a theme nothing changes.
 */
#include "game/ui/settings_menu/secondary_settings_color.h"

#include "engine/object/scene_object.h"
#include "engine/ui/image.h"
#include "game/ui/settings_menu/settings_theme_data.h"

namespace Sorrel::Visual::UI {

void SecondarySettingsColor::SetColor() {
    m_Image = GetObject().GetComponent<eng::ui::Image>();
    if (m_ThemeData != nullptr && m_Image) m_Image->color = m_ThemeData->m_SecondaryColor;
}

}  // namespace Sorrel::Visual::UI
