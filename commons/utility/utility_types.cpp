#include "commons/utility/utility_types.h"

#include "commons/utility/game_utility.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Utility {

void RegisterUtilityTypes(eng::TypeRegistry& types) {
    types.Component<GameUtility>("quellon.Commons.Utility.GameUtility")
        .Field("target60Fps", &GameUtility::target60Fps);
}

}  // namespace quellon::Commons::Utility
