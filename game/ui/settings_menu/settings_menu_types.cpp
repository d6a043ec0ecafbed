/*
 * Registers the settings menu's components and its theme asset under the type names and field
 * names that data uses. Two templates carry what entries share: HandlerFields adds the sub-element
 * reference, and ButtonEntry adds the button on top of it.
 */
#include "game/ui/settings_menu/settings_menu_types.h"

#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/settings_menu/close_settings_button.h"
#include "game/ui/settings_menu/debugger_button.h"
#include "game/ui/settings_menu/haptic_toggle.h"
#include "game/ui/settings_menu/list_sub_element.h"
#include "game/ui/settings_menu/main_settings_color.h"
#include "game/ui/settings_menu/pop_up_settings.h"
#include "game/ui/settings_menu/secondary_settings_color.h"
#include "game/ui/settings_menu/settings_button.h"
#include "game/ui/settings_menu/settings_theme_data.h"
#include "game/ui/settings_menu/sound_toggle.h"
#include "game/ui/settings_menu/withdraw_consent_button.h"

namespace Sorrel::Visual::UI {

namespace {

// Whether an entry shows is its own state, not data.
template <class T>
eng::TypeBuilder<T> HandlerFields(eng::TypeBuilder<T> type) {
    type.Field("m_SubElement", &T::m_SubElement)
        .Optional();  // an entry that is never hidden (the settings and close buttons) has nothing to hide
    // The builder is handed back so that a caller can chain the entry's further fields.
    return type;
}

template <class T>
void ButtonEntry(eng::TypeRegistry& types, const char* name) {
    // Not Optional, unlike m_SubElement: an entry whose button is unbound would never hear a
    // click.
    HandlerFields(types.Component<T>(name)).Field("m_Button", &T::m_Button);
}

}  // namespace

void RegisterSettingsMenuTypes(eng::TypeRegistry& types) {
    types.Component<ListSubElement>("Sorrel.Visual.UI.ListSubElement");
    ButtonEntry<CloseSettingsButton>(types, "Sorrel.Visual.UI.CloseSettingsButton");
    ButtonEntry<WithdrawConsentButton>(types, "Sorrel.Visual.UI.WithdrawConsentButton");
    // Written out because ButtonEntry returns nothing to chain on, and this entry also needs its
    // canvas template.
    HandlerFields(types.Component<SettingsButton>("Sorrel.Visual.UI.SettingsButton"))
        .Field("m_Button", &SettingsButton::m_Button)
        .Field("m_SettingsCanvasPrefab", &SettingsButton::m_SettingsCanvasPrefab);
    HandlerFields(types.Component<SoundToggle>("Sorrel.Visual.UI.SoundToggle"));
    HandlerFields(types.Component<HapticToggle>("Sorrel.Visual.UI.HapticToggle"));
    // Not a SettingsHandler, so it has no sub-element, and it finds the button on its own object
    // instead of through a field.
    types.Component<DebuggerButton>("Sorrel.Visual.UI.DebuggerButton")
        .Field("ClicksNeeded", &DebuggerButton::ClicksNeeded);
    types.Component<PopUpSettings>("Sorrel.Visual.UI.PopUpSettings");
    // An asset, not a component: it is loaded from the resources and not placed on an object.
    types.Asset<SettingsThemeData>("Sorrel.Visual.UI.SettingsThemeData")
        .Field("m_MainColor", &SettingsThemeData::m_MainColor)
        .Field("m_SecondaryColor", &SettingsThemeData::m_SecondaryColor);
    types.Component<MainSettingsColor>("Sorrel.Visual.UI.MainSettingsColor");
    // No fields to set, as the image and the theme are both looked up when the component is
    // created.
    types.Component<SecondarySettingsColor>("Sorrel.Visual.UI.SecondarySettingsColor");
}

}  // namespace Sorrel::Visual::UI
