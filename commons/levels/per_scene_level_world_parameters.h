#pragma once

#include <memory>
#include <optional>
#include <string>

#include "commons/levels/level_scenes.h"
#include "commons/levels/level_world_parameters.h"
#include "engine/data/asset.h"

namespace quellon::Commons::Levels {

// Designer settings of the one-scene-per-level world: the scene list and how many of its first scenes
// are tutorials, played once.
class PerSceneLevelWorldParameters : public eng::Asset, public ILevelWorldParameters {
  public:
    int tutorialScenesCount = 0;
    std::shared_ptr<LevelScenes> scenes;

    int TutorialScenesCount() const { return tutorialScenesCount; }
    // 0 without a scene list.
    int UniqueLevelScenesCount() const;
    const std::string& LevelNamePrefix() const;
    const std::shared_ptr<LevelScenes>& Scenes() const { return scenes; }

    // The scenes after the tutorial ones repeat for ever, so there must be at least one.
    std::optional<eng::FieldFault> Validate() const override;
};

}  // namespace quellon::Commons::Levels
