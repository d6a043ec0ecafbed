#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "commons/audio/audio_channel.h"
#include "commons/audio/library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng {
class Transform;
}

namespace quellon::Commons::Audio {

// The game's sound player: named entries of a library over a fixed pool of channels made once. One
// live instance; a second removes itself. The mute is the master mixer's "MasterVolume", stored under
// save key 2.
class AudioSystem : public eng::Component {
  public:
    static constexpr std::int32_t kSfxMutedKey = 2;
    static constexpr float kMutedDb = -80.0f;

    std::shared_ptr<eng::AudioMixer> masterMixer;
    std::shared_ptr<Library> library;
    // Compared as a float against the channel counter, so 2.5 makes three channels.
    float audioChannelCount = 24.0f;

    // The live instance, or nullptr.
    static AudioSystem* Instance();

    // Indexes the library and makes the channel pool; run once by the game's sound root.
    void Initialize();
    // A one-shot; dropped with a warning when no channel is free (onDone then never runs). The name is
    // looked up before a channel is taken, so a missing entry leaves the pool as it was.
    void Play(std::string_view clipName, eng::Vec3 position = {}, float delay = 0.0f,
              float soundLevelOverride = 1.0f, std::function<void()> onDone = nullptr,
              float pitchLevelOverride = 1.0f);
    // The channel identity, or -1 when no channel was free.
    int StartLoop(std::string_view clipName, eng::Transform* attachedRoot = nullptr,
                  float soundLevelOverride = 1.0f, eng::Vec3 position = {}, float pitchOverride = 1.0f);
    // Unknown identities (-1, a loop already stopped or reset) are ignored.
    void StopLoop(int guid, bool immediate = true);
    // Stops everything; every channel is free once more and no completion runs.
    void Reset();

    static bool GetSfxMuteState();
    static void ToggleSfxState();
    void SfxStateToggle();
    // Applies the mute to the mixer, stores it and saves.
    void UpdateSfxState();
    bool IsSfxMuted() const { return isSfxMuted_; }

    const std::vector<AudioChannel*>& AllChannels() const { return allChannels_; }
    // Free channels, the next one to be taken first.
    const std::deque<AudioChannel*>& AvailableChannels() const { return availableChannels_; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    void OnChannelBecameAvailable(int guid, bool wasLooping);
    // Null (after the warning) when the pool is empty.
    AudioChannel* TakeChannel();

    std::vector<AudioChannel*> allChannels_;
    std::deque<AudioChannel*> availableChannels_;
    std::map<int, AudioChannel*> loops_;
    std::map<int, AudioChannel*> busies_;
    bool isSfxMuted_ = false;
};

}  // namespace quellon::Commons::Audio
