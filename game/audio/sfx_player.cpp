/*
 * Adapts the handlers' small interface to the audio system, filling in the arguments it leaves
 * out. The system is held by reference and must outlive this player.
 */
#include "game/audio/sfx_player.h"

#include "commons/audio/audio_system.h"

namespace quellon::Vantrel::Audio {

void AudioSystemPlayer::Play(std::string_view name, eng::Vec3 position, float delay, float pitch) {
    system_.Play(name, position, delay, 1.0f, nullptr, pitch);
}

int AudioSystemPlayer::StartLoop(std::string_view name, eng::Vec3 position) {
    return system_.StartLoop(name, nullptr, 1.0f, position);
}

void AudioSystemPlayer::StopLoop(int guid) {
    system_.StopLoop(guid, true);
}

void AudioSystemPlayer::Reset() {
    system_.Reset();
}

}  // namespace quellon::Vantrel::Audio
