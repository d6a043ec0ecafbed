#pragma once

#include "game/audio/sound_handler.h"

namespace quellon::Vantrel::Audio {

// The ball's moments: hand-offs, catches, bounces, the hoop, blockers, trampolines and slides.
class BallSounds final : public SoundHandler {
  public:
    // Hits softer than this share of the hardest (30) make no sound.
    static constexpr float kHardestHit = 30.0f;
    static constexpr float kQuietestHit = 0.01f;
    static constexpr float kBlockerLaughDelay = 1.25f;

    using SoundHandler::SoundHandler;
    void Subscribe(eng::WeakObject owner) override;

  private:
    int hoopId_ = -1;
    int slideId_ = -1;
};

}  // namespace quellon::Vantrel::Audio
