/*
 * Maps full type names to factories for levels and worlds, with the library's own types entered
 * when the shared instance is first used.
 */
#include "commons/levels/level_type_registry.h"

#include "commons/levels/level.h"
#include "commons/levels/noop_level.h"
#include "commons/levels/per_scene_level_world.h"
#include "engine/core/errors.h"

namespace quellon::Commons::Levels {

LevelTypeRegistry& LevelTypeRegistry::Instance() {
    static LevelTypeRegistry registry;
    return registry;
}

LevelTypeRegistry::LevelTypeRegistry() {
    Register<Level>("quellon.Commons.Levels.Level");
    Register<NoopLevel>("quellon.Commons.Levels.NoopLevel");
    Register<PerSceneLevelWorld>("quellon.Commons.Levels.PerSceneLevelWorld");
}

LevelType& LevelTypeRegistry::Add(const std::string& fullName) {
    // A new entry starts with both factories empty, and Register fills in those that fit the type.
    // try_emplace does not alter an existing entry.
    const auto [added, isNew] = types_.try_emplace(fullName, LevelType{fullName, {}, {}});
    if (!isNew) throw eng::InvalidOperationError("Level type " + fullName + " is already registered");
    return added->second;
}

const LevelType* LevelTypeRegistry::Find(std::string_view fullName) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = types_.find(fullName);
    return found != types_.end() ? &found->second : nullptr;
}

}  // namespace quellon::Commons::Levels
