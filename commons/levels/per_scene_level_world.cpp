/*
 * Plays a level in a scene of its own, loaded and unloaded asynchronously. CreateWorld turns the
 * level index into a scene name and requests the load, and the engine's sceneLoaded event then
 * becomes OnLevelCreated. DestroyWorld works the same way through sceneUnloaded and
 * OnLevelDestroyed, on which LevelSystem can set up the next level. The engine events also report
 * other scenes, so both handlers compare names first.
 */
#include "commons/levels/per_scene_level_world.h"

#include "commons/levels/level_events.h"
#include "commons/levels/per_scene_level_world_parameters.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/data/catalogue.h"
#include "engine/engine.h"

namespace quellon::Commons::Levels {

PerSceneLevelWorld::PerSceneLevelWorld() {
    eng::Engine& engine = eng::Engine::Current();
    sceneLoaded_ =
        engine.sceneLoaded.Subscribe([this](eng::Scene& scene) { OnSceneLoaded(scene); }, lifetime_);
    sceneUnloaded_ =
        engine.sceneUnloaded.Subscribe([this](eng::Scene& scene) { OnSceneUnloaded(scene); }, lifetime_);
}

// With 2 tutorial scenes out of 5, levels 0 and 1 map to themselves, level 4 gives 2 + 2 % 3 = 4,
// and level 5 gives 2 + 3 % 3 = 2, the first repeating scene again.
int PerSceneLevelWorld::SceneIndexFor(int level, int tutorialScenesCount, int uniqueLevelScenesCount) {
    if (level < 0 || (level < tutorialScenesCount && level >= uniqueLevelScenesCount))
        throw eng::ArgumentOutOfRangeError("level",
                                           "No level scene for level index " + std::to_string(level));
    if (level < tutorialScenesCount) return level;
    const int repeating = uniqueLevelScenesCount - tutorialScenesCount;
    // Also keeps the modulo below from dividing by zero, as when 3 of 3 scenes are tutorial ones.
    if (repeating <= 0) {
        throw eng::ArgumentError(
            "No level scenes after the " + std::to_string(tutorialScenesCount) + " tutorial scenes to repeat",
            "PerSceneLevelWorldParameters.TutorialScenesCount");
    }
    return tutorialScenesCount + (level - tutorialScenesCount) % repeating;
}

void PerSceneLevelWorld::CreateWorld(int level, ILevelWorldParameters* worldParameters) {
    this->level = level;
    const auto* parameters = dynamic_cast<const PerSceneLevelWorldParameters*>(worldParameters);
    // A null pointer and an object of another class both end here, before a scene is requested.
    if (parameters == nullptr)
        throw eng::InvalidCastError("Unable to cast world parameters to PerSceneLevelWorldParameters");
    const int sceneIndex =
        SceneIndexFor(level, parameters->TutorialScenesCount(), parameters->UniqueLevelScenesCount());
    // Stored before the load is requested, because OnSceneLoaded recognises the scene by this
    // name.
    loadedSceneName = parameters->Scenes()->names[static_cast<std::size_t>(sceneIndex)];
    eng::Log::Info("[PerSceneLevelWorld] Loading level " + std::to_string(level + 1) + " (" +
                   loadedSceneName + ")");
    eng::Engine::Current().LoadSceneAsync(loadedSceneName);
}

void PerSceneLevelWorld::DestroyWorld(bool /*preserveLevelData*/) {
    LevelEvents::TriggerLevelDestroying(level);
    eng::Engine::Current().UnloadSceneAsync(loadedSceneName);
}

void PerSceneLevelWorld::OnSceneLoaded(eng::Scene& scene) {
    if (scene.Name() != loadedSceneName) return;
    eng::Log::Info("[PerSceneLevelWorld] Level " + std::to_string(level + 1) + " created (" +
                   loadedSceneName + ")");
    LevelEvents::TriggerLevelCreated(level);
}

void PerSceneLevelWorld::OnSceneUnloaded(eng::Scene& scene) {
    if (scene.Name() != loadedSceneName) return;
    // Both are released before OnLevelDestroyed is raised: that can start the next level, perhaps
    // in the same scene, while this world is still alive, and it would then announce that scene as
    // its own.
    sceneLoaded_.Release();
    sceneUnloaded_.Release();
    eng::Assets::ReleaseUnused();
    eng::Log::Info("[PerSceneLevelWorld] Level " + std::to_string(level + 1) + " destroyed (" +
                   loadedSceneName + ")");
    LevelEvents::TriggerLevelDestroyed(level);
}

}  // namespace quellon::Commons::Levels
