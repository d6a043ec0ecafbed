/*
 * Holds one volume in decibels and converts it to linear gain when asked: -20 dB gives 0.1.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace eng {

float DecibelsToGain(float dB) {
    // NaN needs its own test, as it would fail the <= and come out of pow.
    if (std::isnan(dB) || dB <= -144.0f) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view exposed, float dB) {
    if (exposed != kMasterVolume) return false;
    masterVolume = dB;
    return true;
}

bool AudioMixer::GetFloat(std::string_view exposed, float& dB) const {
    if (exposed != kMasterVolume) return false;
    dB = masterVolume;
    return true;
}

float AudioMixer::MasterGain() const {
    return DecibelsToGain(masterVolume);
}

}  // namespace eng
