#pragma once

#include "game/audio/sound_handler.h"

namespace quellon::Vantrel::Audio {

// Each zone's ambience, started fresh on every zone load, and the crowd's groan at a lost level.
class EnvironmentSounds final : public SoundHandler {
  public:
    using SoundHandler::SoundHandler;
    void Subscribe(eng::WeakObject owner) override;

  private:
    int envLoop01Guid_ = -1;
    int envLoop02Guid_ = -1;
    int poolLoopGuid_ = -1;
};

}  // namespace quellon::Vantrel::Audio
