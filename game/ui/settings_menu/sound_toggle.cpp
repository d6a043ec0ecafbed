#include "game/ui/settings_menu/sound_toggle.h"

#include "commons/audio/audio_system.h"
#include "engine/ui/toggle.h"

namespace Sorrel::Visual::UI {

using quellon::Commons::Audio::AudioSystem;

void SoundToggle::Refresh() {
    ToggleHandler::Refresh();
    if (eng::ui::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(!AudioSystem::GetSfxMuteState());
}

void SoundToggle::OnButtonClicked(bool isSelected) {
    // On while muted (or off while not): the player switched it, so the audio follows.
    if (isSelected == AudioSystem::GetSfxMuteState()) AudioSystem::ToggleSfxState();
}

}  // namespace Sorrel::Visual::UI
