/*
 * Plays registry sounds by id: the data manager turns an id into a clip and the channel manager
 * puts it on a source. Initialize must run before sounds are played or stopped or parameters are
 * touched, since those calls use the managers without a check; OnFrame alone tests for it. An id
 * that yields no clip is logged and nothing is played.
 */
#include "commons/audio/audio_producer_2d.h"

#include "commons/utility/debug_wrapper.h"
#include "engine/camera/camera.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"

namespace quellon::Commons::Audio {

using Utility::DebugWrapper;

void AudioProducer2D::Initialize() {
    // Flat sounds heard where the camera is.
    if (eng::Camera* camera = eng::Camera::Main()) GetTransform().SetParent(&camera->GetTransform());
    if (!dataManager_) {
        dataManager_.emplace();
        dataManager_->Initialize();
    }
    const LiveAudioParameters& parameters = dataManager_->LiveParameters();
    // The counts and the fade time are copied in here, so a later RequestLiveParameterUpdate
    // reaches the channels only through another Initialize, which replaces the channel manager but
    // keeps the loaded clips.
    channelManager_.emplace(GetTransform(), parameters.sfxChannelCount, parameters.musicChannelCount,
                            parameters.bgmFadeTime, eng::CallbackOwner(this));
    isInitialized_ = true;
}

void AudioProducer2D::OnFrame() {
    if (isInitialized_) channelManager_->Update();
}

std::shared_ptr<eng::AudioClip> AudioProducer2D::Clip(const std::string& id, float& inherentVolume) const {
    std::shared_ptr<eng::AudioClip> clip = dataManager_->GetClip(id, inherentVolume);
    if (clip == nullptr) {
        DebugWrapper::LogError("[AudioProducer] Audio Clip \"" + id +
                               "\" is not found in the database. (maybe you forgot to include?) ");
    }
    return clip;
}

void AudioProducer2D::PlaySfx(const std::string& id, float volume, float delay) {
    float inherentVolume = 1.0f;
    const std::shared_ptr<eng::AudioClip> clip = Clip(id, inherentVolume);
    if (clip == nullptr) return;
    // The inherent volume is for loops only; a one-shot plays at the volume asked for.
    channelManager_->PlaySfxDelayed(delay, clip, volume);
}

void AudioProducer2D::StartSfxLoop(const std::string& id) {
    float inherentVolume = 1.0f;
    const std::shared_ptr<eng::AudioClip> clip = Clip(id, inherentVolume);
    if (clip != nullptr) channelManager_->PlaySfxLoop(clip, inherentVolume);
}

void AudioProducer2D::EndSfxLoop(const std::string& id) {
    float inherentVolume = 1.0f;
    const std::shared_ptr<eng::AudioClip> clip = Clip(id, inherentVolume);
    if (clip == nullptr) return;
    // The stop is tried whatever isDebug says; the flag only decides whether a negative result is
    // reported.
    if (channelManager_->StopSfxLoop(clip) < 0 && isDebug) {
        DebugWrapper::LogWarning("[AudioSystem] Cannot Stop Loop as it is inactive. Audio Clip Name:" +
                                 clip->Name());
    }
}

void AudioProducer2D::PlayBGM(const std::string& id, std::function<void()> onComplete) {
    pendingBgmId_ = id;
    pendingBgmOnCompleteAction_ = std::move(onComplete);
    // The id and the callback wait in members until the fade is over, and the lambda reads them
    // only then, so after two calls during one fade it finds the later track. An id with no clip
    // still fades out the current music, but nothing starts and onComplete is not passed on.
    channelManager_->FadeActiveBGM([this] {
        float inherentVolume = 1.0f;
        const std::shared_ptr<eng::AudioClip> clip = dataManager_->GetClip(pendingBgmId_, inherentVolume);
        if (clip != nullptr) channelManager_->PlayBgm(clip, pendingBgmOnCompleteAction_);
    });
}

void AudioProducer2D::StopAllSfx() {
    channelManager_->StopAllSfx();
}

void AudioProducer2D::StopAllSfxLoops() {
    channelManager_->StopAllSfxLoops();
}

void AudioProducer2D::SfxMute(bool isOn) {
    channelManager_->SetSfxVolume(isOn ? 1.0f : 0.0f);
}

void AudioProducer2D::RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& liveParameters) {
    dataManager_->RequestLiveParameterUpdate(liveParameters);
}

}  // namespace quellon::Commons::Audio
