#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_device.h"

namespace eng::platform {

// The desktop's sound card through SDL's queue: the mix is pushed from the main thread, no callback.
class SdlAudioDevice final : public IAudioDevice {
  public:
    // nullptr when SDL has no audio device to open (the reason is in SDL_GetError()).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int SampleRate() const override { return sampleRate_; }
    // Drops the block when more than a quarter second waits already, so a stall cannot build up lag.
    void Queue(std::span<const float> stereo) override;

  private:
    SdlAudioDevice(std::uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}

    std::uint32_t device_;
    int sampleRate_;
};

// The sound card, or the null device with one warning when there is none: a missing device never stops
// the game.
std::unique_ptr<IAudioDevice> OpenAudioDeviceOrNull();

}  // namespace eng::platform
