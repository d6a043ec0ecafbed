/*
 * Registers the level scene list as an asset and the scenes component as a component, pairing
 * field names with member pointers.
 */
#include "commons/levels/level_types.h"

#include "commons/levels/level_scenes.h"
#include "commons/levels/scenes.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Levels {

void RegisterLevelTypes(eng::TypeRegistry& types) {
    // The names are handed to the engine as scenes to load and go through SceneField; the prefix
    // is ordinary text.
    types.Asset<LevelScenes>("quellon.Commons.Levels.LevelScenes")
        .SceneField("names", &LevelScenes::names)
        .Field("levelNamePrefix", &LevelScenes::levelNamePrefix);
    types.Component<Scenes>("quellon.Commons.Levels.Scenes")
        .Field("loadLevelOnStart", &Scenes::loadLevelOnStart)
        .SceneField("mainSceneName", &Scenes::mainSceneName)
        .SceneField("initSceneName", &Scenes::initSceneName)
        .Field("waitingDurationBeforeMenuLoad", &Scenes::waitingDurationBeforeMenuLoad);
}

}  // namespace quellon::Commons::Levels
