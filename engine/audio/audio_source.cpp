/*
 * Schedules a clip on the sound mixer's frame clock and works out its gain for a listener. A
 * source is in the mixer's list from OnEnable to OnDisable.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_mixer.h"
#include "engine/object/transform.h"

namespace eng {

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!IsActiveAndEnabled() || clip == nullptr) return;
    SoundMixer& mixer = SoundMixer::Current();
    // NaN, infinite and negative delays become 0 before rounding to frames; 0.5 s at 44100 Hz is
    // 22050 frames.
    const double delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    startFrame_ = mixer.DspFrame() + static_cast<std::int64_t>(std::llround(delay * mixer.SampleRate()));
    cursor_ = 0.0;
    playingClip_ = clip;
    playing_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    playingClip_ = nullptr;
}

float AudioSource::GainAt(Vec3 listener) const {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float mixerGain = 1.0f;
    if (output != nullptr && output->mixer != nullptr) mixerGain = output->mixer->MasterGain();
    const float flat = volume * mixerGain;
    if (blend == 0.0f) return flat;

    const float distance = Length(GetTransform().Position() - listener);
    const float near = std::max(0.0f, minDistance);
    const float far = std::max(near, maxDistance);
    float attenuation = 1.0f;
    if (distance > near) {
        if (rolloff == Rolloff::Linear) {
            // With far equal to near the division would be by zero, so the sound cuts to 0 past
            // that distance.
            attenuation = far > near ? std::clamp((far - distance) / (far - near), 0.0f, 1.0f) : 0.0f;
        } else {
            // With near 1, a distance of 4 gives 0.25; past far the value holds at near / far
            // instead of reaching 0.
            attenuation = near / std::min(distance, far);
        }
    }
    return flat * ((1.0f - blend) + blend * attenuation);
}

void AudioSource::OnEnable() {
    SoundMixer::Current().Add(*this);
    if (playOnCreate) Play();
}

void AudioSource::OnDisable() {
    Stop();
    SoundMixer::Current().Remove(*this);
}

}  // namespace eng
