#pragma once

#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace quellon::Commons::Player {

// The single long-lived player: moved into each level scene and back out again.
class IPlayerEntity {
  public:
    virtual ~IPlayerEntity() = default;

    virtual void Initialize() = 0;
    virtual void PrepareForLevel(eng::Vec3 startingPosition, eng::Quat startingRotation,
                                 const std::string& levelSceneName) = 0;
    virtual void StartLevel() = 0;
    virtual void PrepareForLevelDestruction() = 0;
    virtual void Destroy() = 0;

  protected:
    IPlayerEntity() = default;
    IPlayerEntity(const IPlayerEntity&) = default;
    IPlayerEntity& operator=(const IPlayerEntity&) = default;
};

}  // namespace quellon::Commons::Player
