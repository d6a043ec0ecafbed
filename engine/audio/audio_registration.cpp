/*
 * Ties the audio assets and the source component to the type and field names that data uses for
 * them.
 */
#include "engine/audio/audio_registration.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/data/type_registry.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Asset<AudioMixer>("eng.AudioMixer").Field("masterVolume", &AudioMixer::masterVolume);
    types.Asset<AudioMixerGroup>("eng.AudioMixerGroup").Field("mixer", &AudioMixerGroup::mixer);
    // A null clip makes Play do nothing, and a null output means a mixer gain of 1. Rolloff is not
    // registered here, so it stays Logarithmic unless code sets it.
    types.Component<AudioSource>("eng.AudioSource")
        .NullableField("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnCreate", &AudioSource::playOnCreate)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .NullableField("output", &AudioSource::output);
}

}  // namespace eng
