/*
 * Keeps a button's two images in step with the audio system's mute. The button stores no copy of
 * the mute: ShowState reads it again when the button is enabled, after its own click and when the
 * settings pop-up hides.
 */
#include "game/ui/sfx_mute_control_button.h"

#include "commons/audio/audio_system.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/settings_menu/pop_up_settings.h"
#include "game/ui/ui_helper.h"

namespace quellon::ProjectInitializer::UI {

using Commons::Audio::AudioSystem;

void SfxMuteControlButton::OnCreate() {
    if (auto* button = GetObject().GetComponent<eng::ui::Button>())
        click_ = button->onClick.Subscribe([this] { OnToggleButtonState(); }, Weak());
    // The settings pop-up changes the mute while this button stays shown below it.
    settingsHidden_ = Sorrel::Visual::UI::PopUpSettings::OnHide.Subscribe([this] { ShowState(); }, Weak());
}

void SfxMuteControlButton::OnEnable() {
    ShowState();
}

// OnHide belongs to the class, not to one pop-up, so it can outlive this button.
void SfxMuteControlButton::OnDestroy() {
    click_.Release();
    settingsHidden_.Release();
}

void SfxMuteControlButton::OnToggleButtonState() {
    // The flip comes first, since ShowState draws whatever the audio system reports at that
    // moment.
    AudioSystem::ToggleSfxState();
    ShowState();
}

void SfxMuteControlButton::ShowState() {
    Vantrel::UI::UIHelper::Toggle(offImage.Get(), onImage.Get(), AudioSystem::GetSfxMuteState());
}

}  // namespace quellon::ProjectInitializer::UI
