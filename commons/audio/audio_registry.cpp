/*
 * Fills the id-to-entry map from the shipped asset and hands out the entries of one load level as
 * a copy, which later changes to the map do not touch.
 */
#include "commons/audio/audio_registry.h"

#include "commons/audio/live_audio_parameters.h"
#include "engine/data/catalogue.h"

namespace quellon::Commons::Audio {

void AudioRegistry::Load() {
    std::shared_ptr<AudioRegistryAsset> asset;
    if (eng::Assets::IsBound())
        asset = eng::Assets::TryLoad<AudioRegistryAsset>(AudioParameters::kDataFileName);
    // A reload that finds no items keeps the map already held; one that finds some replaces it,
    // and of two items with the same id the first wins.
    if (asset != nullptr && !asset->items.empty()) {
        data.emplace();
        for (const AudioRegistryAsset::Item& item : asset->items)
            data->emplace(item.id, item.entry);
    }
    // Writing a fresh registry back is a designer's tool; the game starts with an empty one.
    if (!data) data.emplace();
}

std::map<std::string, AudioEntry> AudioRegistry::GetLoadLevel(int loadLevel) const {
    std::map<std::string, AudioEntry> level;
    if (!data) return level;
    for (const auto& [id, entry] : *data) {
        if (entry.loadLevel == loadLevel) level.emplace(id, entry);
    }
    return level;
}

}  // namespace quellon::Commons::Audio
