/*
 * Runs one pooled voice from a play request to the report that it has ended. Play and PlayLoop set
 * up the source through SetToClip and mark the channel busy; HasFinishedPlaying clears the marks
 * and calls the function given to Setup. A one-shot gets there from OnFrame once its source stops,
 * a loop through Stop. The function given to SetCallback is separate: stopping does not run it, so
 * the owner must call InvokeCallback.
 */
#include "commons/audio/audio_channel.h"

#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace quellon::Commons::Audio {

AudioChannel& AudioChannel::Create(eng::Transform& root, int nr) {
    eng::SceneObject& object = eng::CreateObject("Channel:" + std::to_string(nr));
    object.GetTransform().SetParent(&root, false);
    // The source goes on first so that OnCreate can find it instead of adding another.
    object.AddComponent<eng::AudioSource>();
    return *object.AddComponent<AudioChannel>();
}

void AudioChannel::OnCreate() {
    channelName_ = GetObject().Name();
    source_ = GetObject().GetComponent<eng::AudioSource>();
    if (source_ == nullptr) source_ = GetObject().AddComponent<eng::AudioSource>();
    source_->playOnCreate = false;
    source_->loop = false;
    isBusy_ = false;
    guId_ = GetObject().InstanceId();
}

void AudioChannel::Setup(std::function<void(int, bool)> onChannelStoppedPlaying) {
    // This parent is where HasFinishedPlaying puts the channel back, so Setup must run while it
    // still hangs under the pool's root.
    defaultRoot_ = GetTransform().Parent();
    onChannelStopped_ = std::move(onChannelStoppedPlaying);
}

void AudioChannel::SetCallback(std::function<void()> onDone) {
    callback_ = std::move(onDone);
    hasCallback_ = true;
}

void AudioChannel::InvokeCallback() {
    if (!hasCallback_) return;
    hasCallback_ = false;
    std::function<void()> callback = std::move(callback_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    callback_ = nullptr;
    if (callback) callback();
}

void AudioChannel::Release() {
    callback_ = nullptr;
    hasCallback_ = false;
    source_ = nullptr;
    onChannelStopped_ = nullptr;
    nowPlaying_ = nullptr;
    defaultRoot_ = nullptr;
}

void AudioChannel::SetToClip(Entry& soundEntry, eng::Vec3 worldPosition, float soundLevelOverride,
                             float pitchOverride) {
    // The clip is drawn and checked first, so an entry without one throws before the source is
    // changed.
    std::shared_ptr<eng::AudioClip> clip = soundEntry.GetNext();
    if (clip == nullptr) throw eng::ApplicationError("[Channel] the entry has no clips");
    // The flat settings are written on each call, since the pooled source may still carry those of
    // a positional sound.
    source_->ignoreListenerPause = true;
    source_->bypassListenerEffects = true;
    source_->spatialBlend = 0.0f;
    nowPlaying_ = &soundEntry;
    if (soundEntry.isPositional) {
        source_->ignoreListenerPause = false;
        source_->bypassListenerEffects = false;
        GetTransform().SetPosition(worldPosition);
        source_->spatialBlend = 1.0f;
        source_->spread = 0.5f;
        source_->rolloff = eng::Rolloff::Linear;
    }
    source_->pitch = pitchOverride;
    source_->volume = soundEntry.volume * soundLevelOverride;
    source_->clip = std::move(clip);
    source_->output = soundEntry.output;
}

void AudioChannel::Play(Entry& soundEntry, float delay, eng::Vec3 worldPosition, float soundLevelOverride,
                        float pitchOverride) {
    SetToClip(soundEntry, worldPosition, soundLevelOverride, pitchOverride);
    source_->loop = false;
    const char* suffix = " playing:";
    if (delay > 0.0f) {
        isDelayed_ = true;
        source_->PlayDelayed(delay);
        suffix = " playing (delayed):";
    } else {
        source_->Play();
    }
    GetObject().SetName("[Busy] " + channelName_ + suffix + source_->clip->Name());
    isBusy_ = true;
    watching_ = true;
}

void AudioChannel::PlayLoop(Entry& soundEntry, eng::Transform* attachedObject, eng::Vec3 position,
                            float soundLevelOverride, float pitchOverride) {
    if (attachedObject != nullptr) {
        position = attachedObject->Position();
        GetTransform().SetParent(attachedObject, false);
    }
    // This follows the reparenting so that the world position set for a positional entry is the
    // final one.
    SetToClip(soundEntry, position, soundLevelOverride, pitchOverride);
    source_->loop = true;
    GetObject().SetName("[Busy] " + channelName_ + " playing:" + source_->clip->Name());
    source_->Play();
    isLooping_ = true;
    isBusy_ = true;
}

void AudioChannel::Stop(bool isImmediate) {
    if (isImmediate) source_->Stop();
    source_->loop = false;
    isDelayed_ = false;
    HasFinishedPlaying();
    watching_ = false;
}

void AudioChannel::OnFrame() {
    if (!watching_) return;
    // A delayed sound counts as finished only after its source has been seen playing; until then
    // silence means it is still waiting.
    if (isDelayed_) {
        if (source_->IsPlaying()) isDelayed_ = false;
        return;
    }
    if (!source_->IsPlaying()) {
        // Cleared before reporting, because the owner's handler may play this channel again, and
        // Play sets it.
        watching_ = false;
        HasFinishedPlaying();
    }
}

void AudioChannel::HasFinishedPlaying() {
    GetObject().SetName(channelName_);
    const bool wasLooping = isLooping_;
    isBusy_ = false;
    isLooping_ = false;
    GetTransform().SetParent(defaultRoot_, false);
    if (onChannelStopped_) onChannelStopped_(guId_, wasLooping);
}

}  // namespace quellon::Commons::Audio
