/*
 * Finds or builds the shared pop-up on the first frame and shows it on a click; with no pop-up
 * held, a click does nothing.
 */
#include "game/ui/settings_menu/settings_button.h"

#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "game/ui/settings_menu/pop_up_settings.h"

namespace Sorrel::Visual::UI {

void SettingsButton::OnFirstFrame() {
    if (PopUpSettings* existing = PopUpSettings::Instance()) {
        m_PopUpSettings = existing;
        return;
    }
    if (m_SettingsCanvasPrefab == nullptr) return;
    eng::SceneObject& canvas = eng::Instantiate(*m_SettingsCanvasPrefab);
    eng::World::Current().KeepAcrossSceneLoads(canvas);
    PopUpSettings* made = canvas.GetComponentInChildren<PopUpSettings>();
    if (made == nullptr) return;
    // PopUpSettings counts itself as shown from creation, so a new one must be hidden before the
    // player sees it.
    made->HideAtOnce();
    m_PopUpSettings = made;
}

void SettingsButton::OnButtonClicked() {
    if (PopUpSettings* popUp = m_PopUpSettings.Get()) popUp->Show();
}

}  // namespace Sorrel::Visual::UI
