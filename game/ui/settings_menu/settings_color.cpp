/*
 * On creation, gathers the themes from the resources and then lets the subclass apply the one in
 * use.
 */
#include "game/ui/settings_menu/settings_color.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/data/catalogue.h"
#include "game/ui/settings_menu/settings_theme_data.h"

namespace Sorrel::Visual::UI {

void SettingsColor::OnCreate() {
    // Must come before SetColor, which reads the theme chosen here.
    Initialize();
    SetColor();
}

void SettingsColor::Initialize() {
    // Emptied first, so a repeated call does not list the themes twice.
    m_ThemesData.clear();
    if (!eng::Assets::IsBound()) return;
    constexpr std::string_view folder = SettingsThemeData::kFolder;
    // Sorted names, so "the first" is the same on every machine.
    for (const std::string& name : eng::Assets::Current().ResourceNames()) {
        if (!name.starts_with(folder)) continue;
        // A theme that does not load is left out, so the first that loads is used.
        if (auto theme = eng::Assets::TryLoad<SettingsThemeData>(name))
            m_ThemesData.push_back(std::move(theme));
    }
    m_ThemeData = m_ThemesData.empty() ? nullptr : m_ThemesData.front();
}

}  // namespace Sorrel::Visual::UI
