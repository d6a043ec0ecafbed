#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "commons/audio/audio_registry.h"
#include "commons/audio/live_audio_parameters.h"
#include "engine/data/asset.h"

namespace quellon::Commons::Audio {

struct AudioClipData : AudioEntry {
    std::string id;
    std::shared_ptr<eng::AudioClip> clip;
};

// Loads the registry's clips by load level and keeps the live parameters.
class AudioDataManager {
  public:
    void Initialize();
    void LoadClipsLoadLevel(int audioLevel);
    // Null (with the error, in development builds) for an id not loaded.
    std::shared_ptr<eng::AudioClip> GetClip(const std::string& id, float& inherentVolume) const;

    // Writes the defaults first when the file is missing; failures to read or write propagate.
    void LoadLiveParameters();
    void SaveLiveParameters();
    void RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& parameters);
    // Loaded on first read.
    LiveAudioParameters& LiveParameters();

  private:
    std::optional<std::map<std::string, AudioClipData>> liveClipData_;
    std::optional<AudioRegistry> registry_;
    std::optional<LiveAudioParameters> liveParameters_;
};

}  // namespace quellon::Commons::Audio
