#pragma once

#include <functional>
#include <optional>
#include <string>

#include "commons/audio/audio_channel_manager.h"
#include "commons/audio/audio_data_manager.h"
#include "engine/object/component.h"

namespace quellon::Commons::Audio {

// A flat player of registry ids, with background music faded between tracks. Inert until Initialize.
// The game plays through AudioSystem; this is the studio library's other player.
class AudioProducer2D : public eng::Component {
  public:
    bool isDebug = false;  // also warns when a loop to end was not playing

    void Initialize();
    void PlaySfx(const std::string& id, float volume = 1.0f, float delay = 0.0f);
    void StartSfxLoop(const std::string& id);
    void EndSfxLoop(const std::string& id);
    void PlayBGM(const std::string& id, std::function<void()> onComplete);
    void StopAllSfx();
    void StopAllSfxLoops();
    void SfxMute(bool isOn);
    void RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& liveParameters);
    LiveAudioParameters& LiveParameters() { return dataManager_->LiveParameters(); }

    bool IsInitialized() const { return isInitialized_; }
    AudioChannelManager& ChannelManager() { return *channelManager_; }
    AudioDataManager& DataManager() { return *dataManager_; }

    void OnFrame() override;

  private:
    std::shared_ptr<eng::AudioClip> Clip(const std::string& id, float& inherentVolume) const;

    std::optional<AudioDataManager> dataManager_;
    std::optional<AudioChannelManager> channelManager_;
    bool isInitialized_ = false;
    std::string pendingBgmId_;
    std::function<void()> pendingBgmOnCompleteAction_;
};

}  // namespace quellon::Commons::Audio
