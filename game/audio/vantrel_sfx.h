#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/object/component.h"
#include "game/audio/sfx_player.h"
#include "game/audio/sound_handler.h"

namespace quellon::Vantrel::Audio {

// The game's sound root, beside the AudioSystem on the persistent "Main" scene: it sets the system up
// when created and hears the hubs while enabled.
class VantrelSfx : public eng::Component {
  public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::optional<AudioSystemPlayer> player_;
    std::vector<std::unique_ptr<SoundHandler>> handlers_;
};

}  // namespace quellon::Vantrel::Audio
