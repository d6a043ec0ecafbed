/*
 * Registers the base player component under its data name, with no fields settable from data.
 */
#include "commons/player/player_types.h"

#include "commons/player/player_entity.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Player {

void RegisterPlayerTypes(eng::TypeRegistry& types) {
    types.Component<PlayerEntity>("quellon.Commons.Player.PlayerEntity");
}

}  // namespace quellon::Commons::Player
