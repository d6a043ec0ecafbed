#pragma once

#include <optional>

#include "game/audio/sound_handler.h"

namespace quellon::Vantrel::Audio {

// The shooters' jumps and shots, and the crowd's applause that runs from a shot at the hoop until it
// fails or the level unloads.
class PersonSounds final : public SoundHandler {
  public:
    using SoundHandler::SoundHandler;
    void Subscribe(eng::WeakObject owner) override;

  private:
    void StopApplause();

    eng::Vec3 lastJumpingPosition_{0.0f, 0.0f, 0.0f};
    std::optional<int> shootApplauseGuid_;
};

}  // namespace quellon::Vantrel::Audio
