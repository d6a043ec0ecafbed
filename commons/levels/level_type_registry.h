#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "commons/levels/level_interface.h"
#include "commons/levels/level_world_interface.h"

namespace quellon::Commons::Levels {

// An implementation the level system creates by its full type name. Levels and worlds share one table,
// so a name put in the wrong parameter is still found and its creation reports the mix-up.
struct LevelType {
    std::string name;
    // Empty when the type is not an ILevel.
    std::function<std::shared_ptr<ILevel>()> createLevel;
    // Empty when the type is not an ILevelWorld.
    std::function<std::shared_ptr<ILevelWorld>()> createWorld;
};

// The level and world implementations by full type name ("quellon.Commons.Levels.Level"). Starts with
// the common library's own; a game adds its implementations at boot, before LevelSystem is created.
class LevelTypeRegistry {
  public:
    static LevelTypeRegistry& Instance();

    LevelTypeRegistry();
    LevelTypeRegistry(const LevelTypeRegistry&) = delete;
    LevelTypeRegistry& operator=(const LevelTypeRegistry&) = delete;

    // Throws InvalidOperationError for a name that is already registered.
    template <class T>
    void Register(const std::string& fullName) {
        static_assert(std::is_base_of_v<ILevel, T> || std::is_base_of_v<ILevelWorld, T>,
                      "a level type is an ILevel or an ILevelWorld");
        LevelType& type = Add(fullName);
        if constexpr (std::is_base_of_v<ILevel, T>)
            type.createLevel = [] { return std::shared_ptr<ILevel>(std::make_shared<T>()); };
        if constexpr (std::is_base_of_v<ILevelWorld, T>)
            type.createWorld = [] { return std::shared_ptr<ILevelWorld>(std::make_shared<T>()); };
    }

    // Null for an unknown name.
    const LevelType* Find(std::string_view fullName) const;

  private:
    LevelType& Add(const std::string& fullName);

    // Map nodes never move, so found types stay valid while more are registered.
    std::map<std::string, LevelType, std::less<>> types_;
};

}  // namespace quellon::Commons::Levels
