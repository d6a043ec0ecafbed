#pragma once

#include "game/audio/sound_handler.h"

namespace quellon::Vantrel::Audio {

// The dunk bar's ticking and taps, and the dunk itself.
class DunkSounds final : public SoundHandler {
  public:
    // Taps closer together than this (game seconds) make one sound.
    static constexpr double kDunkOverTapSafeguardDuration = 0.016;
    // The pitch at which "Dunk End" spans a dunk clip of this many seconds.
    static constexpr float kDunkEndSpan = 2.85f;

    using SoundHandler::SoundHandler;
    void Subscribe(eng::WeakObject owner) override;

  private:
    int tickGuid_ = -1;
    int dunkGuid_ = -1;
    // Far enough back that the first tap always sounds.
    double lastDunkTapTime_ = -1.0;
};

}  // namespace quellon::Vantrel::Audio
