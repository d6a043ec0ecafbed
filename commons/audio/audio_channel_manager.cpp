/*
 * Plays clips on two fixed pools of sources, one for effects and one for music, and fades the
 * music out. An active object marks a channel as taken: GetFreeChannel switches it on, and Update,
 * which must be called regularly, switches it off once its source has stopped and runs the
 * completion function stored for it. A fade is driven by one reused countdown timer, whose
 * callbacks lower the volume, then stop the track and free its channel.
 */
#include "commons/audio/audio_channel_manager.h"

#include <algorithm>

#include "commons/timer/timer_utility.h"
#include "commons/utility/debug_wrapper.h"
#include "commons/utility/quellon_utility.h"
#include "engine/audio/sound_mixer.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace quellon::Commons::Audio {

using Utility::DebugWrapper;

namespace {

std::vector<eng::AudioSource*> MakeChannels(eng::Transform& root, int count, const std::string& prefix) {
    std::vector<eng::AudioSource*> channels;
    for (int i = 0; i < count; ++i) {
        eng::SceneObject& object = eng::CreateObject(prefix + std::to_string(i));
        object.GetTransform().SetParent(&root, false);
        auto* source = object.AddComponent<eng::AudioSource>();
        source->playOnCreate = false;
        // Inactive means free, so the new channel is available to GetFreeChannel.
        object.SetActive(false);
        channels.push_back(source);
    }
    return channels;
}

bool InUse(const eng::AudioSource& source) {
    return source.GetObject().ActiveInHierarchy();
}

}  // namespace

AudioChannelManager::AudioChannelManager(eng::Transform& root, int sfxChannelCount, int bgmChannelCount,
                                         float fadeDuration, eng::CallbackOwner owner) {
    sfxChannels_ = MakeChannels(root, sfxChannelCount, "SfxChan_");
    inherentSfxClipVolumes_.assign(sfxChannels_.size(), 0.0f);
    bgmChannels_ = MakeChannels(root, bgmChannelCount, "BgmChan_");
    if (!bgmChannels_.empty()) {
        // The callbacks capture this, so the manager must stay at the same address for as long as
        // the timer may call it.
        fadeTimer_ = std::make_shared<Utility::Timer::CountdownTimer>(
            Utility::QuellonUtility::GenerateId(), fadeDuration, Utility::Timer::CountdownScope::Menu, true,
            [this](const std::string& id) { OnFadeTimerComplete(id); },
            [this](const std::string& id, float percentage) { OnFadeTimerPercentage(id, percentage); },
            owner);
    }
    // Both pools share one registry, effects first: with 8 effect and 2 music channels, music
    // channel 1 uses slot 8 + 1 = 9.
    onCompleteRegistry_.resize(sfxChannels_.size() + bgmChannels_.size());
    // 0 means that no delayed end is pending, so Update runs the completion as soon as it finds
    // the source stopped.
    onDelayedCompleteTimes_.assign(sfxChannels_.size(), 0.0);
}

eng::AudioSource* AudioChannelManager::GetFreeChannel(bool isBgm, int& chanNr) {
    const std::vector<eng::AudioSource*>& channels = isBgm ? bgmChannels_ : sfxChannels_;
    for (int i = static_cast<int>(channels.size()) - 1; i >= 0; --i) {
        eng::AudioSource* source = channels[static_cast<std::size_t>(i)];
        if (InUse(*source)) continue;
        // A fade leaves its channel's volume lowered, and PlayBgm does not set one, so it is reset
        // here.
        source->volume = 1.0f;
        source->GetObject().SetActive(true);
        chanNr = i;
        return source;
    }
    DebugWrapper::LogError(std::string("[AudioSystem] No free channels. Sound is being dropped for ") +
                           (isBgm ? "BGM" : "SFX") + " increase channel count!");
    chanNr = -1;
    return nullptr;
}

// Takes a free effect channel and loads it without starting it, so that PlaySfx and PlaySfxDelayed
// can start it in their own way. When no channel is free, onComplete is dropped with the request.
eng::AudioSource* AudioChannelManager::TakeSfx(const std::shared_ptr<eng::AudioClip>& clip, float volume,
                                               std::function<void()> onComplete) {
    int chanNr = -1;
    eng::AudioSource* source = GetFreeChannel(false, chanNr);
    if (source == nullptr) return nullptr;
    onCompleteRegistry_[static_cast<std::size_t>(chanNr)] = std::move(onComplete);
    source->volume = sfxVolume_ * volume;
    // The clip's own volume is kept apart from sfxVolume_ so that Update can multiply them afresh.
    inherentSfxClipVolumes_[static_cast<std::size_t>(chanNr)] = volume;
    source->clip = clip;
    source->loop = false;
    return source;
}

void AudioChannelManager::PlaySfx(const std::shared_ptr<eng::AudioClip>& clip, float volume,
                                  std::function<void()> onComplete) {
    if (clip == nullptr) {
        DebugWrapper::LogWarning("[AudioSystem] Play Sfx - Request parameters clip is null");
        return;
    }
    if (eng::AudioSource* source = TakeSfx(clip, volume, std::move(onComplete))) source->Play();
}

void AudioChannelManager::PlaySfxDelayed(float delay, const std::shared_ptr<eng::AudioClip>& clip,
                                         float volume, std::function<void()> onComplete) {
    if (delay <= 0.0f) {
        PlaySfx(clip, volume, std::move(onComplete));
        return;
    }
    if (clip == nullptr) {
        DebugWrapper::LogWarning("[AudioSystem] Play Sfx - Request parameters clip is null");
        return;
    }
    eng::AudioSource* source = TakeSfx(clip, volume, std::move(onComplete));
    if (source == nullptr) return;
    const auto index = static_cast<std::size_t>(std::find(sfxChannels_.begin(), sfxChannels_.end(), source) -
                                                sfxChannels_.begin());
    // The expected end on the mixer's clock: at 10.0, a delay of 0.5 and a clip of length 2.0 give
    // 12.5.
    onDelayedCompleteTimes_[index] = eng::SoundMixer::Current().DspTime() + delay + clip->length;
    source->PlayDelayed(delay);
}

void AudioChannelManager::PlaySfxLoop(const std::shared_ptr<eng::AudioClip>& clip, float inherentVolume) {
    if (clip == nullptr) {
        DebugWrapper::LogWarning("[AudioSystem] PlayLoop - Request parameters clip is null");
        return;
    }
    int chanNr = -1;
    eng::AudioSource* source = GetFreeChannel(false, chanNr);
    if (source == nullptr) return;
    source->volume = sfxVolume_ * inherentVolume;
    inherentSfxClipVolumes_[static_cast<std::size_t>(chanNr)] = inherentVolume;
    source->clip = clip;
    source->loop = true;
    source->Play();
}

// Stops one channel per call, the highest-numbered match, and returns 0 when it stopped one, -1
// when none matched and -2 for a null clip. The channel itself is freed by the next Update.
int AudioChannelManager::StopSfxLoop(const std::shared_ptr<eng::AudioClip>& clip) {
    if (clip == nullptr) {
        DebugWrapper::LogWarning("[AudioSystem] StopLoop - Request parameters clip is null");
        return -2;
    }
    for (auto it = sfxChannels_.rbegin(); it != sfxChannels_.rend(); ++it) {
        eng::AudioSource& source = **it;
        if (!InUse(source) || !source.IsPlaying() || source.clip != clip) continue;
        source.Stop();
        source.clip = nullptr;
        source.loop = false;
        return 0;
    }
    DebugWrapper::LogWarning("[AudioSystem] Cannot Stop Loop as it is inactive. Audio Clip Name:" +
                             clip->Name());
    return -1;
}

void AudioChannelManager::StopAllSfxLoops() {
    for (eng::AudioSource* source : sfxChannels_) {
        if (!InUse(*source) || !source->IsPlaying() || !source->loop) continue;
        source->loop = false;
        source->Stop();
    }
}

// The channels stay taken until the next Update, which frees them and runs the completions that
// are due, just as if the sounds had ended.
void AudioChannelManager::StopAllSfx() {
    for (eng::AudioSource* source : sfxChannels_) {
        if (InUse(*source)) source->Stop();
    }
}

// A track already playing is not stopped; the new one takes another free channel, so an overlap
// needs at least two music channels.
void AudioChannelManager::PlayBgm(const std::shared_ptr<eng::AudioClip>& clip,
                                  std::function<void()> onComplete) {
    int chanNr = -1;
    eng::AudioSource* source = GetFreeChannel(true, chanNr);
    if (source == nullptr) return;
    onCompleteRegistry_[sfxChannels_.size() + static_cast<std::size_t>(chanNr)] = std::move(onComplete);
    source->clip = clip;
    source->loop = false;
    source->Play();
}

void AudioChannelManager::FadeActiveBGM(std::function<void()> onComplete) {
    onFadeComplete_ = std::move(onComplete);
    fadingChannel_ = nullptr;
    for (auto it = bgmChannels_.rbegin(); it != bgmChannels_.rend(); ++it) {
        if ((*it)->IsPlaying() && InUse(**it)) {
            fadingChannel_ = *it;
            break;
        }
    }
    // Without a timer service there is nothing to fade with: the old track is cut.
    Utility::Timer::TimerUtility* timers = Utility::Timer::TimerUtility::Instance();
    if (fadingChannel_ != nullptr && (fadeTimer_ == nullptr || timers == nullptr)) {
        fadingChannel_->Stop();
        fadingChannel_->GetObject().SetActive(false);
        fadingChannel_ = nullptr;
    }
    if (fadingChannel_ == nullptr) {
        // Moved out before the call, so the callback can start another fade and store its own
        // function.
        std::function<void()> done = std::move(onFadeComplete_);
        onFadeComplete_ = nullptr;
        if (done) done();
        return;
    }
    // The one timer serves repeated fades, so it is refilled to its full duration before it is
    // registered again.
    fadeTimer_->SetObsolete(false);
    fadeTimer_->SetRemaining(fadeTimer_->Duration());
    expectedFadeTimerId_ = timers->RegisterTimer(fadeTimer_);
}

void AudioChannelManager::OnFadeTimerPercentage(const std::string& id, float percentage) {
    if (id != expectedFadeTimerId_ || fadingChannel_ == nullptr) return;
    // A percentage of 0.25 gives volume 0.75; the fade assumes the full volume of 1 that
    // GetFreeChannel set.
    fadingChannel_->volume = 1.0f - percentage;
}

void AudioChannelManager::OnFadeTimerComplete(const std::string& id) {
    if (id != expectedFadeTimerId_ || fadingChannel_ == nullptr) return;
    fadingChannel_->Stop();
    // Update skips an inactive channel, so the function given to PlayBgm does not run for a faded
    // track; the one given to FadeActiveBGM does.
    fadingChannel_->GetObject().SetActive(false);
    fadingChannel_ = nullptr;
    std::function<void()> done = std::move(onFadeComplete_);
    onFadeComplete_ = nullptr;
    if (done) done();
}

void AudioChannelManager::Update() {
    // Recomputed on each call so that a change of sfxVolume_ reaches sounds already playing: a
    // clip at 0.5 under 0.8 plays at 0.4.
    for (std::size_t i = 0; i < sfxChannels_.size(); ++i)
        sfxChannels_[i]->volume = inherentSfxClipVolumes_[i] * sfxVolume_;
    const eng::SoundMixer& mixer = eng::SoundMixer::Current();
    const double now = mixer.DspTime();
    // The length of one sample, about 0.00002 at 48000 samples per second.
    const double slack = 1.0 / mixer.SampleRate();
    for (std::size_t i = sfxChannels_.size(); i-- > 0;) {
        eng::AudioSource& source = *sfxChannels_[i];
        if (source.IsPlaying() || !InUse(source)) continue;
        // Freed before the completion runs, so the callback can play on this very channel.
        source.GetObject().SetActive(false);
        // Our clock stands exactly where the mix ended, so a sound that ended on the last mixed frame is
        // due now; a frame's slack covers the clip length's rounding.
        if (now + slack >= onDelayedCompleteTimes_[i]) {
            onDelayedCompleteTimes_[i] = 0.0;
            std::function<void()> done = std::move(onCompleteRegistry_[i]);
            // Emptied before the call, so a function the callback stores in this slot by playing
            // again is kept.
            onCompleteRegistry_[i] = nullptr;
            if (done) done();
        }
    }
    for (std::size_t j = bgmChannels_.size(); j-- > 0;) {
        eng::AudioSource& source = *bgmChannels_[j];
        if (source.IsPlaying() || !InUse(source)) continue;
        source.GetObject().SetActive(false);
        // Offset past the effect slots, as in PlayBgm.
        std::function<void()>& slot = onCompleteRegistry_[sfxChannels_.size() + j];
        std::function<void()> done = std::move(slot);
        slot = nullptr;
        if (done) done();
    }
}

}  // namespace quellon::Commons::Audio
