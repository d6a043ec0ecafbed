#pragma once

#include <array>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace quellon::Commons::Audio {

// The registry player's tunables, kept as one JSON line in the data directory. Keys are the field names.
struct LiveAudioParameters {
    int sfxChannelCount = 24;
    int musicChannelCount = 1;
    float sfxVolumeMultiplier = 1.0f;
    float musicVolumeMultiplier = 1.0f;
    float bgmFadeTime = 1.0f;  // seconds
    std::array<std::string, 2> lastBGMPlayed{};
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LiveAudioParameters, sfxChannelCount, musicChannelCount,
                                                sfxVolumeMultiplier, musicVolumeMultiplier, bgmFadeTime,
                                                lastBGMPlayed)

struct AudioParameters {
    static constexpr const char* kDataFileName = "Data/AudioRegistry";
    static constexpr const char* kLiveFileName = "AudioParameters";
    // "AudioParameters.json" in the data directory.
    static std::filesystem::path LiveFilePath();
};

}  // namespace quellon::Commons::Audio
