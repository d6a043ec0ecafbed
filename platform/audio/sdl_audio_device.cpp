/*
 * Plays stereo float samples through SDL's audio queue, falling back to the null device when SDL
 * cannot open one. Open takes the audio subsystem, then the device, and the destructor gives them
 * back in reverse. An object exists only once both are held, so Queue and the destructor need no
 * check.
 */
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace eng::platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{};
    want.freq = NullAudioDevice::kDefaultRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    // SDL may grant another rate than the one asked for, so the granted one is kept for
    // SampleRate().
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, have.freq));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Queue(std::span<const float> stereo) {
    // In bytes: at 48000 Hz, 12000 frames of 2 floats make 96000. The test runs before the append,
    // so one block may pass the limit.
    const auto limit = static_cast<Uint32>(sampleRate_ / 4 * 2 * sizeof(float));
    if (SDL_GetQueuedAudioSize(device_) > limit) return;
    SDL_QueueAudio(device_, stereo.data(), static_cast<Uint32>(stereo.size_bytes()));
}

std::unique_ptr<IAudioDevice> OpenAudioDeviceOrNull() {
    if (std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open()) return device;
    Log::Warning(std::string("No audio device (") + SDL_GetError() + "); playing without sound.");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace eng::platform
