/*
 * Runs a fixed pool of channels through three holders: the free queue, busies_ for one-shots and
 * loops_ for loops. Play and StartLoop take the front of the queue and file the channel by its
 * guid; it returns to the back when the sound ends, or when StopLoop or Reset takes it away.
 * Initialize has to come first, as it builds the pool and indexes the library. Apart from that,
 * the live instance holds the mute state, applies it to the mixer and stores it.
 */
#include "commons/audio/audio_system.h"

#include "commons/data/persistence.h"
#include "engine/core/log.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace quellon::Commons::Audio {

namespace {

// A handle, so a world torn down without destroy hooks (a test's) leaves nothing dangling for the next.
eng::Ref<AudioSystem> instance;

constexpr std::string_view kNoChannel =
    "[AudioChannels] Not enough available channels. Please increase audio channel count";

}  // namespace

AudioSystem* AudioSystem::Instance() {
    return instance.Get();
}

void AudioSystem::OnCreate() {
    if (instance.Get() != nullptr) {
        eng::Log::Warning("Multiple Audio Systems detected. Removing the latter", this);
        // The duplicate never becomes the instance, which is why OnFirstFrame and OnDestroy
        // compare with this: it neither rewrites the stored mute nor clears the live one's handle.
        eng::Destroy(GetObject());
        return;
    }
    instance = this;
    isSfxMuted_ = Data::Persistence::Instance().GetData<bool>(kSfxMutedKey, false);
}

void AudioSystem::OnFirstFrame() {
    if (instance.Get() == this) UpdateSfxState();
}

void AudioSystem::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void AudioSystem::Initialize() {
    eng::Transform& xform = GetTransform();
    if (library != nullptr) library->Cache();
    allChannels_.clear();
    availableChannels_.clear();
    loops_.clear();
    busies_.clear();
    for (int nr = 0; static_cast<float>(nr) < audioChannelCount; ++nr) {
        AudioChannel& channel = AudioChannel::Create(xform, nr);
        channel.Setup([this](int guid, bool wasLooping) { OnChannelBecameAvailable(guid, wasLooping); });
        availableChannels_.push_back(&channel);
        allChannels_.push_back(&channel);
    }
}

AudioChannel* AudioSystem::TakeChannel() {
    if (availableChannels_.empty()) {
        eng::Log::Warning(kNoChannel, this);
        return nullptr;
    }
    AudioChannel* channel = availableChannels_.front();
    availableChannels_.pop_front();
    return channel;
}

void AudioSystem::Play(std::string_view clipName, eng::Vec3 position, float delay, float soundLevelOverride,
                       std::function<void()> onDone, float pitchLevelOverride) {
    if (availableChannels_.empty()) {
        eng::Log::Warning(kNoChannel, this);
        return;
    }
    Entry& entry = (*library)[clipName];
    // Cannot be null here, since the pool was just seen to be non-empty and the lookup takes no
    // channel.
    AudioChannel* channel = TakeChannel();
    // Filed before it starts, because OnChannelBecameAvailable ignores a guid it cannot find, and
    // the channel would then not return to the pool.
    busies_[channel->GuId()] = channel;
    if (onDone) channel->SetCallback(std::move(onDone));
    channel->Play(entry, delay, position, soundLevelOverride, pitchLevelOverride);
}

int AudioSystem::StartLoop(std::string_view clipName, eng::Transform* attachedRoot, float soundLevelOverride,
                           eng::Vec3 position, float pitchOverride) {
    if (availableChannels_.empty()) {
        eng::Log::Warning(kNoChannel, this);
        return -1;
    }
    Entry& entry = (*library)[clipName];
    AudioChannel* channel = TakeChannel();
    loops_[channel->GuId()] = channel;
    channel->PlayLoop(entry, attachedRoot, position, soundLevelOverride, pitchOverride);
    return channel->GuId();
}

void AudioSystem::StopLoop(int guid, bool immediate) {
    const auto it = loops_.find(guid);
    if (it == loops_.end()) return;
    AudioChannel* channel = it->second;
    // Removed before Stop, so that a report from the channel while it stops finds no owner and
    // cannot queue it a second time.
    loops_.erase(it);
    channel->Stop(immediate);
    availableChannels_.push_back(channel);
}

void AudioSystem::Reset() {
    // With the maps emptied first, a channel that reports back during Stop is ignored, so it is
    // queued once and its callback is not invoked.
    loops_.clear();
    busies_.clear();
    availableChannels_.clear();
    for (AudioChannel* channel : allChannels_) {
        channel->Stop(true);
        availableChannels_.push_back(channel);
    }
}

void AudioSystem::OnChannelBecameAvailable(int guid, bool wasLooping) {
    std::map<int, AudioChannel*>& owners = wasLooping ? loops_ : busies_;
    const auto it = owners.find(guid);
    if (it == owners.end()) return;
    AudioChannel* channel = it->second;
    owners.erase(it);
    // The channel is in no holder while its callback runs, so a sound started from there needs
    // another one; with a pool of one, that Play is dropped with the warning.
    channel->InvokeCallback();
    availableChannels_.push_back(channel);
}

bool AudioSystem::GetSfxMuteState() {
    const AudioSystem* live = instance.Get();
    return live != nullptr && live->isSfxMuted_;
}

void AudioSystem::ToggleSfxState() {
    if (AudioSystem* live = instance.Get()) live->SfxStateToggle();
}

void AudioSystem::SfxStateToggle() {
    isSfxMuted_ = !isSfxMuted_;
    UpdateSfxState();
}

void AudioSystem::UpdateSfxState() {
    // Without a mixer the choice is still stored and saved.
    if (masterMixer != nullptr)
        masterMixer->SetFloat(eng::AudioMixer::kMasterVolume, isSfxMuted_ ? kMutedDb : 0.0f);
    Data::Persistence& store = Data::Persistence::Instance();
    store.SetData<bool>(kSfxMutedKey, isSfxMuted_);
    store.Save();
}

}  // namespace quellon::Commons::Audio
