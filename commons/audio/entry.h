#pragma once

#include <memory>
#include <string>

#include "commons/audio/alternate_soundpack.h"
#include "engine/audio/audio_mixer.h"
#include "engine/data/asset.h"

namespace quellon::Commons::Audio {

// A named sound of the library.
struct Entry {
    std::string name;
    std::shared_ptr<eng::AudioClip> clip;
    float volume = 1.0f;
    std::shared_ptr<eng::AudioMixerGroup> output;
    // Played in 3D at the position given; flat otherwise.
    bool isPositional = false;
    AlternateSoundpack alternates;
    bool hasInitialized = false;
    bool hasAlternates = false;

    // The clip to play now: an alternate's turn, or the base clip.
    std::shared_ptr<eng::AudioClip> GetNext();

    // Entries are the same sound when their names are.
    bool operator==(const Entry& other) const { return this == &other || name == other.name; }
};

}  // namespace quellon::Commons::Audio
