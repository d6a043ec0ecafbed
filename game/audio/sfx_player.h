#pragma once

#include <string_view>

#include "engine/math/vector.h"

namespace quellon::Commons::Audio {
class AudioSystem;
}

namespace quellon::Vantrel::Audio {

// What the sound handlers ask of the audio system; the tests put a recorder in its place.
class ISfxPlayer {
  public:
    virtual ~ISfxPlayer() = default;
    virtual void Play(std::string_view name, eng::Vec3 position = {}, float delay = 0.0f,
                      float pitch = 1.0f) = 0;
    // The loop's identity, -1 when none started.
    virtual int StartLoop(std::string_view name, eng::Vec3 position = {}) = 0;
    virtual void StopLoop(int guid) = 0;
    virtual void Reset() = 0;
};

class AudioSystemPlayer final : public ISfxPlayer {
  public:
    explicit AudioSystemPlayer(Commons::Audio::AudioSystem& system) : system_(system) {}
    void Play(std::string_view name, eng::Vec3 position, float delay, float pitch) override;
    int StartLoop(std::string_view name, eng::Vec3 position) override;
    void StopLoop(int guid) override;
    void Reset() override;

  private:
    Commons::Audio::AudioSystem& system_;
};

}  // namespace quellon::Vantrel::Audio
