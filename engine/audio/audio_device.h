#pragma once

#include <span>

namespace eng {

// Where the mixed sound goes: interleaved stereo floats at the device's rate, queued from the main
// thread once a frame. No device calls back into the game.
class IAudioDevice {
  public:
    virtual ~IAudioDevice() = default;
    virtual int SampleRate() const = 0;
    // False when the samples would be dropped: the mixer then only moves the voices on in time.
    virtual bool WantsSamples() const { return true; }
    virtual void Queue(std::span<const float> stereo) = 0;
};

// Headless runs and tests: the playback clock runs and the voices move on, but no sound is made.
class NullAudioDevice final : public IAudioDevice {
  public:
    static constexpr int kDefaultRate = 44100;

    explicit NullAudioDevice(int sampleRate = kDefaultRate) : sampleRate_(sampleRate) {}
    int SampleRate() const override { return sampleRate_; }
    bool WantsSamples() const override { return false; }
    void Queue(std::span<const float>) override {}

  private:
    int sampleRate_;
};

}  // namespace eng
