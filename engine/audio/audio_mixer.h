#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/asset.h"

namespace eng {

// A mixer with one exposed parameter, "MasterVolume" in dB; every source routed to one of its groups
// is scaled by it.
class AudioMixer final : public Asset {
  public:
    static constexpr std::string_view kMasterVolume = "MasterVolume";

    // False (and nothing changes) for a parameter the mixer does not expose.
    bool SetFloat(std::string_view exposed, float dB);
    bool GetFloat(std::string_view exposed, float& dB) const;
    // 10^(dB / 20); minus infinity (or anything at or below -144 dB) is silence.
    float MasterGain() const;

    float masterVolume = 0.0f;  // dB
};

class AudioMixerGroup final : public Asset {
  public:
    std::shared_ptr<AudioMixer> mixer;
};

// dB to a linear gain; -inf gives 0.
float DecibelsToGain(float dB);

}  // namespace eng
