#pragma once

#include <memory>
#include <string>

#include "commons/levels/level_world_interface.h"
#include "engine/events/subscription.h"
#include "engine/scene/scene.h"

namespace quellon::Commons::Levels {

// One scene per level, loaded additively next to "Init" and "Main". Created fresh for every level.
class PerSceneLevelWorld : public ILevelWorld {
  public:
    // Listens to the engine's scene loads and unloads from here on.
    PerSceneLevelWorld();

    // The scene for `level`: the tutorial scenes once, then the others in order, for ever. Throws
    // ArgumentError when the list has no scene for it.
    static int SceneIndexFor(int level, int tutorialScenesCount, int uniqueLevelScenesCount);

    // The parameters must be PerSceneLevelWorldParameters (otherwise an invalid-cast error).
    void CreateWorld(int level, ILevelWorldParameters* worldParameters) override;
    // Nothing of a level scene outlives it, so preserveLevelData has no effect here.
    void DestroyWorld(bool preserveLevelData) override;

    const std::string& SceneName() const override { return loadedSceneName; }
    eng::Vec3 PlayerStartingPosition() const override { return eng::Vec3(0.0f); }
    eng::Quat PlayerStartingRotation() const override { return eng::kIdentity; }

  private:
    void OnSceneLoaded(eng::Scene& scene);
    void OnSceneUnloaded(eng::Scene& scene);

    int level = 0;
    std::string loadedSceneName;
    // The engine's handlers are bound to it, so a world freed during a raise is skipped.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
    eng::Subscription sceneLoaded_;
    eng::Subscription sceneUnloaded_;
};

}  // namespace quellon::Commons::Levels
