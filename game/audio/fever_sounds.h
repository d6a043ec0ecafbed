/*
 * Declares the fever's sound handler, which adds no state to the shared base.
 */
#pragma once

#include "game/audio/sound_handler.h"

namespace quellon::Vantrel::Audio {

class FeverSounds final : public SoundHandler {
  public:
    using SoundHandler::SoundHandler;
    void Subscribe(eng::WeakObject owner) override;
};

}  // namespace quellon::Vantrel::Audio
