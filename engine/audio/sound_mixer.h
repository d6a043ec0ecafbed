#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/math/vector.h"

namespace eng {

class AudioSource;

// Our mixer: once a frame, on the main thread, it mixes the enabled sources for the real time that
// passed and queues the result to the device. The audio clock counts the frames mixed, so it runs in
// real time with or without a device.
class SoundMixer {
  public:
    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // The engine's mixer; throws InvalidOperationError when no engine exists.
    static SoundMixer& Current();

    // Replaces the device (a null device when given none); the clock carries on at the new rate.
    void SetDevice(std::unique_ptr<IAudioDevice> device);
    IAudioDevice& Device() { return *device_; }
    int SampleRate() const { return sampleRate_; }

    // Seconds of sound mixed so far ("DSP time").
    double DspTime() const { return static_cast<double>(frame_) / sampleRate_; }
    std::int64_t DspFrame() const { return frame_; }

    // The main camera's position; the brain sets it each frame.
    void SetListener(Vec3 position) { listener_ = position; }
    Vec3 Listener() const { return listener_; }

    // Mixes `realSeconds` of sound and queues it (without a device that wants it, only moves the voices
    // on).
    void Advance(double realSeconds);

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    std::size_t VoiceCount() const { return sources_.size(); }

  private:
    // Adds the source's next `frames` into the buffer when they are wanted and can be heard; otherwise
    // only moves it on.
    void MixSource(AudioSource& source, std::int64_t frames, bool wanted);

    std::unique_ptr<IAudioDevice> device_;
    int sampleRate_;
    std::int64_t frame_ = 0;
    double carry_ = 0.0;  // part of a frame not yet mixed
    Vec3 listener_{0.0f, 0.0f, 0.0f};
    std::vector<AudioSource*> sources_;
    std::vector<float> buffer_;  // reused: a steady frame does not allocate
};

}  // namespace eng
