#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/timer/countdown_timer.h"
#include "engine/audio/audio_source.h"

namespace eng {
class Transform;
}

namespace quellon::Commons::Audio {

// The registry player's sources: SFX and BGM arrays of child objects, active only while in use and
// scanned from the top; a BGM change fades the old track out through one reusable countdown timer.
class AudioChannelManager {
  public:
    // `owner` is what the fade timer's callbacks are bound to: the producer.
    AudioChannelManager(eng::Transform& root, int sfxChannelCount, int bgmChannelCount, float fadeDuration,
                        eng::CallbackOwner owner);

    void PlaySfx(const std::shared_ptr<eng::AudioClip>& clip, float volume,
                 std::function<void()> onComplete = nullptr);
    // Done once the delay and the clip's length have passed on the audio clock.
    void PlaySfxDelayed(float delay, const std::shared_ptr<eng::AudioClip>& clip, float volume,
                        std::function<void()> onComplete = nullptr);
    void PlaySfxLoop(const std::shared_ptr<eng::AudioClip>& clip, float inherentVolume);
    // 0 stopped, -1 not playing, -2 no clip.
    int StopSfxLoop(const std::shared_ptr<eng::AudioClip>& clip);
    void StopAllSfx();
    void StopAllSfxLoops();
    void PlayBgm(const std::shared_ptr<eng::AudioClip>& clip, std::function<void()> onComplete = nullptr);
    void FadeActiveBGM(std::function<void()> onComplete);
    void SetSfxVolume(float volume) { sfxVolume_ = volume; }
    float SfxVolume() const { return sfxVolume_; }
    // Applies the SFX volume and releases the channels whose sound ended.
    void Update();

    const std::vector<eng::AudioSource*>& SfxChannels() const { return sfxChannels_; }
    const std::vector<eng::AudioSource*>& BgmChannels() const { return bgmChannels_; }

  private:
    eng::AudioSource* GetFreeChannel(bool isBgm, int& chanNr);
    eng::AudioSource* TakeSfx(const std::shared_ptr<eng::AudioClip>& clip, float volume,
                              std::function<void()> onComplete);
    void OnFadeTimerPercentage(const std::string& id, float percentage);
    void OnFadeTimerComplete(const std::string& id);

    std::vector<eng::AudioSource*> bgmChannels_;
    std::vector<eng::AudioSource*> sfxChannels_;
    std::vector<std::function<void()>> onCompleteRegistry_;
    std::vector<double> onDelayedCompleteTimes_;
    std::function<void()> onFadeComplete_;
    eng::AudioSource* fadingChannel_ = nullptr;
    std::shared_ptr<Utility::Timer::CountdownTimer> fadeTimer_;
    std::string expectedFadeTimerId_;
    float sfxVolume_ = 1.0f;
    std::vector<float> inherentSfxClipVolumes_;
};

}  // namespace quellon::Commons::Audio
