#pragma once

#include "commons/player/player_entity.h"

namespace eng {
class TypeRegistry;
}

namespace quellon::ProjectInitializer::Gameplay::Player {

// The game's player: reports each level's start and end to analytics and the publisher, then hands the
// result to the level framework. The "PlayerDefault" template carries it.
class SimplePlayerEntity : public Commons::Player::PlayerEntity {
  public:
    // Analytics "LEVEL_STARTED", then the publisher's game start; the level framework raises
    // OnLevelStarted after this returns, so every subscriber sees the level already reported.
    void StartLevel() override;
    // The publisher's game end, the hub's won or failed, the level framework, then analytics, all with
    // one parameter map.
    void EndLevel(bool success);

  protected:
    void OnDestroy() override;
};

void RegisterPlayerEntityTypes(eng::TypeRegistry& types);

}  // namespace quellon::ProjectInitializer::Gameplay::Player
