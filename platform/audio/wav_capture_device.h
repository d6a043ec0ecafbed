#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_device.h"

namespace eng::platform {

// Writes the mix to a 16-bit PCM stereo WAV file as it is queued (headless `--audio-out`). The header
// is completed when the device goes away.
class WavCaptureDevice final : public IAudioDevice {
  public:
    // Throws InvalidOperationError when the file cannot be created.
    WavCaptureDevice(const std::filesystem::path& path, int sampleRate = NullAudioDevice::kDefaultRate);
    ~WavCaptureDevice() override;
    WavCaptureDevice(const WavCaptureDevice&) = delete;
    WavCaptureDevice& operator=(const WavCaptureDevice&) = delete;

    int SampleRate() const override { return sampleRate_; }
    void Queue(std::span<const float> stereo) override;

  private:
    void WriteHeader();

    std::ofstream out_;
    int sampleRate_;
    std::uint32_t dataBytes_ = 0;
};

}  // namespace eng::platform
