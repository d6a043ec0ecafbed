#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/data/asset.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng {

enum class Rolloff { Logarithmic = 0, Linear = 1 };

// Plays a clip through the engine's sound mixer. Playback runs on the audio clock (real time, never
// the game's time scale): a one-shot reports playing from Play until its delay plus length / |pitch|
// has been mixed, headless or not. A pitch of 0 holds the sound where it is. Disabling stops it.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnCreate = false;
    // 0 is flat; 1 is scaled by the distance to the listener through the roll-off.
    float spatialBlend = 0.0f;
    float spread = 0.0f;  // kept for the channels that set it; the mix is not panned
    Rolloff rolloff = Rolloff::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool ignoreListenerPause = false;
    bool bypassListenerEffects = false;
    std::shared_ptr<AudioMixerGroup> output;

    // From the start of the clip; an inactive source, or one without a clip, does not play.
    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    bool IsPlaying() const { return playing_; }

    // The gain a listener at `listener` hears, before the clip's samples.
    float GainAt(Vec3 listener) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class SoundMixer;

    bool playing_ = false;
    std::int64_t startFrame_ = 0;  // output frame on the audio clock where the sound begins
    double cursor_ = 0.0;          // clip frames played
    std::shared_ptr<const AudioClip> playingClip_;
};

}  // namespace eng
