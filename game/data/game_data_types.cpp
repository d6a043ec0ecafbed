/*
 * Registers the store security asset under its content type name and ties its salt field to the
 * member.
 */
#include "game/data/game_data_types.h"

#include "engine/data/type_registry.h"
#include "game/data/store_security.h"

namespace quellon::Vantrel::Data {

void RegisterGameDataTypes(eng::TypeRegistry& types) {
    types.Asset<StoreSecurity>("quellon.Vantrel.Data.StoreSecurity")
        .Field("skinListSalt", &StoreSecurity::skinListSalt);
}

}  // namespace quellon::Vantrel::Data
