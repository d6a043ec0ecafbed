/*
 * Keeps two things for the registry player: a map of loaded clips by id, and a set of live
 * parameters mirrored in a JSON file. Clips come in by load level, level 0 from Initialize and
 * other levels on request, and GetClip answers from that map alone. The parameters are read from
 * disk on first use, and an update writes the file and reads it straight back.
 */
#include "commons/audio/audio_data_manager.h"

#include <fstream>
#include <vector>

#include "commons/utility/debug_wrapper.h"
#include "engine/core/errors.h"
#include "engine/data/catalogue.h"
#include "platform/data_directory.h"

namespace quellon::Commons::Audio {

using Utility::DebugWrapper;

std::filesystem::path AudioParameters::LiveFilePath() {
    return eng::platform::DataDirectory::Path() / (std::string(kLiveFileName) + ".json");
}

void AudioDataManager::Initialize() {
    registry_.emplace();
    LoadClipsLoadLevel(0);
}

void AudioDataManager::LoadClipsLoadLevel(int audioLevel) {
    if (!liveClipData_) liveClipData_.emplace();
    std::vector<AudioClipData> queue;
    for (const auto& [id, data] : *liveClipData_) {
        // Clips already held for this level, and those of level 0, are queued again. With levels 0
        // and 2 loaded, a call for 2 queues both before the registry adds its level 2 entries.
        if (data.loadLevel == 0 || data.loadLevel == audioLevel) {
            queue.push_back(data);
            queue.back().id = id;
        }
    }
    if (audioLevel == 0 && !queue.empty()) {
        DebugWrapper::LogWarning(
            "[AudioDataManager] You are loading LoadingLevel(0) AudioClips more then once. Check your "
            "design!\n"
            "Interrupted load process...");
        return;
    }
    if (registry_) {
        for (const auto& [id, entry] : registry_->GetLoadLevel(audioLevel)) {
            AudioClipData data;
            static_cast<AudioEntry&>(data) = entry;
            data.id = id;
            queue.push_back(std::move(data));
        }
    }
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        if (eng::Assets::IsBound()) it->clip = eng::Assets::TryLoad<eng::AudioClip>(it->path);
        // A clip that failed to load is not stored, so GetClip treats its id as unknown. An id
        // already in the map keeps its entry, as emplace does not overwrite.
        if (it->clip != nullptr) liveClipData_->emplace(it->id, *it);
    }
}

std::shared_ptr<eng::AudioClip> AudioDataManager::GetClip(const std::string& id,
                                                          float& inherentVolume) const {
    inherentVolume = 1.0f;
    const bool known = liveClipData_ && liveClipData_->contains(id);
    if (!known) {
        DebugWrapper::LogError("[AudioSystem] Sound id:" + id +
                               " is invalid or you are trying to play it in a wrong load level");
        return nullptr;
    }
    const auto it = liveClipData_->find(id);
    inherentVolume = it->second.inherentVolume;
    return it->second.clip;
}

void AudioDataManager::LoadLiveParameters() {
    const std::filesystem::path path = AudioParameters::LiveFilePath();
    if (!std::filesystem::exists(path)) SaveLiveParameters();
    std::ifstream in(path);
    if (!in) throw eng::InvalidOperationError("Cannot read " + path.string());
    std::string line;
    // SaveLiveParameters writes the whole object on one line, so one line is all that is read;
    // JSON spread over several lines would not parse and would give the defaults.
    std::getline(in, line);
    // Reset before parsing, so that both the early return and the catch below leave usable
    // defaults.
    liveParameters_ = LiveAudioParameters{};
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return;
    try {
        // A key missing from the file takes its default: a file with only sfxChannelCount 8 gives
        // 8 SFX channels and a fade of 1 second.
        liveParameters_ = json.get<LiveAudioParameters>();
    } catch (const nlohmann::json::exception&) {
        // A value of the wrong kind reads as nothing: the defaults stand.
    }
}

void AudioDataManager::SaveLiveParameters() {
    if (!liveParameters_) liveParameters_.emplace();
    const std::filesystem::path path = AudioParameters::LiveFilePath();
    std::ofstream out(path, std::ios::trunc);
    out << nlohmann::json(*liveParameters_).dump() << '\n';
    if (!out) throw eng::InvalidOperationError("Cannot write " + path.string());
}

void AudioDataManager::RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& parameters) {
    if (parameters) liveParameters_ = parameters;
    SaveLiveParameters();
    LoadLiveParameters();
}

LiveAudioParameters& AudioDataManager::LiveParameters() {
    if (!liveParameters_) LoadLiveParameters();
    return *liveParameters_;
}

}  // namespace quellon::Commons::Audio
