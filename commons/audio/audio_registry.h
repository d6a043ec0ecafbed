#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace quellon::Commons::Audio {

enum class AudioType { SFX = 0, MUSIC = 1 };

struct AudioEntry {
    std::string path;  // resource name of the clip
    int loadLevel = 0;
    float inherentVolume = 1.0f;
    AudioType type = AudioType::SFX;
    int loadType = 0;  // carried along, never read
};

// The shipped form of the registry: entries with their ids.
class AudioRegistryAsset final : public eng::Asset {
  public:
    struct Item {
        std::string id;
        AudioEntry entry;
    };
    std::vector<Item> items;
};

// The id -> entry map the registry player loads by level, read from the resource "Data/AudioRegistry".
class AudioRegistry {
  public:
    AudioRegistry() { Load(); }

    // A missing or empty resource leaves an empty map.
    void Load();
    std::map<std::string, AudioEntry> GetLoadLevel(int loadLevel) const;
    void Reset() { data = std::map<std::string, AudioEntry>{}; }
    void Kill() { data.reset(); }

    std::optional<std::map<std::string, AudioEntry>> data;
};

}  // namespace quellon::Commons::Audio
