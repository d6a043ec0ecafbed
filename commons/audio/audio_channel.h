#pragma once

#include <functional>
#include <string>

#include "commons/audio/entry.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng {
class Transform;
}

namespace quellon::Commons::Audio {

// One voice of the audio system's pool: a child object with a source. A one-shot is watched once a
// frame and hands the channel back when its source stops; a loop runs until it is stopped.
class AudioChannel : public eng::Component {
  public:
    // A new object "Channel:{nr}" under `root`, with a source and the channel.
    static AudioChannel& Create(eng::Transform& root, int nr);

    void Setup(std::function<void(int, bool)> onChannelStoppedPlaying);
    void SetCallback(std::function<void()> onDone);
    // Clears the callback before running it, so a callback that plays again may set a new one.
    void InvokeCallback();
    void Release();

    void Play(Entry& soundEntry, float delay = 0.0f, eng::Vec3 worldPosition = {},
              float soundLevelOverride = 1.0f, float pitchOverride = 1.0f);
    // With an attached object the loop hangs under it and follows it.
    void PlayLoop(Entry& soundEntry, eng::Transform* attachedObject = nullptr, eng::Vec3 position = {},
                  float soundLevelOverride = 1.0f, float pitchOverride = 1.0f);
    void Stop(bool isImmediate = true);

    const Entry* NowPlaying() const { return nowPlaying_; }
    bool IsBusy() const { return isBusy_; }
    bool IsDelayed() const { return isDelayed_; }
    bool IsLooping() const { return isLooping_; }
    bool HasCallback() const { return hasCallback_; }
    int GuId() const { return guId_; }
    const std::string& ChannelName() const { return channelName_; }
    eng::AudioSource& Source() const { return *source_; }

    void OnCreate() override;
    // The completion watch.
    void OnFrame() override;

  private:
    void SetToClip(Entry& soundEntry, eng::Vec3 worldPosition, float soundLevelOverride, float pitchOverride);
    void HasFinishedPlaying();

    bool isBusy_ = false;
    bool isDelayed_ = false;
    bool isLooping_ = false;
    bool watching_ = false;
    eng::AudioSource* source_ = nullptr;
    std::function<void(int, bool)> onChannelStopped_;
    std::function<void()> callback_;
    const Entry* nowPlaying_ = nullptr;
    int guId_ = 0;
    eng::Transform* defaultRoot_ = nullptr;
    bool hasCallback_ = false;
    std::string channelName_;
};

}  // namespace quellon::Commons::Audio
