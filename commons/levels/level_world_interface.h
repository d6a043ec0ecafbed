#pragma once

#include <string>

#include "commons/levels/level_world_parameters.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace quellon::Commons::Levels {

// Where a level is played: loads it, announces it created and destroyed, and places the player.
class ILevelWorld {
  public:
    virtual ~ILevelWorld() = default;

    // The parameters belong to the caller and need not outlive the call.
    virtual void CreateWorld(int level, ILevelWorldParameters* worldParameters) = 0;
    virtual void DestroyWorld(bool preserveLevelData) = 0;

    virtual const std::string& SceneName() const = 0;
    virtual eng::Vec3 PlayerStartingPosition() const = 0;
    virtual eng::Quat PlayerStartingRotation() const = 0;

  protected:
    ILevelWorld() = default;
    ILevelWorld(const ILevelWorld&) = default;
    ILevelWorld& operator=(const ILevelWorld&) = default;
};

}  // namespace quellon::Commons::Levels
