/*
 * Drives the sequence of levels from a persisted index. Initialize resolves the level and world
 * types once, and SetupLevel builds a fresh level from them for the index stored at that moment.
 * Replacing a level takes two steps: ClearLevel records what should follow and clears the level,
 * and LevelDestroyed sets up the next one when the destruction is announced. The index moves on a
 * successful result and not in StartNextLevel.
 */
#include "commons/levels/level_system.h"

#include <limits>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_system_parameters.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/object/world.h"

namespace quellon::Commons::Levels {

using Data::CommonData;
using Data::Persistence;

std::unique_ptr<LevelSystem> LevelSystem::Create(Init::ISystemParameters* parameters) {
    const auto& settings =
        Init::SystemParametersAs<LevelSystemParameters>(parameters, "LevelSystemParameters");
    auto system = std::make_unique<LevelSystem>();
    system->Initialize(settings.levelEndSignalDelay, settings.levelTypeName, settings.levelWorldTypeName,
                       dynamic_cast<ILevelWorldParameters*>(settings.levelWorldParameters.get()));
    return system;
}

void LevelSystem::Initialize(float levelEndDelay, const std::string& levelTypeName,
                             const std::string& levelWorldTypeName, ILevelWorldParameters* worldParameters) {
    levelEndSignalDelay = levelEndDelay;
    const LevelTypeRegistry& types = LevelTypeRegistry::Instance();
    levelType = types.Find(levelTypeName);
    if (levelType == nullptr)
        throw eng::ArgumentError("ILevel implementation " + levelTypeName + " not found!");
    levelWorldType = types.Find(levelWorldTypeName);
    if (levelWorldType == nullptr)
        throw eng::ArgumentError("ILevelWorld implementation " + levelWorldTypeName + " not found!");
    this->worldParameters = worldParameters;
    // First of all subscribers: later ones see the advanced index, and the next setup under way.
    subscriptions_.Add(LevelEvents::OnLevelResulted.Subscribe(
        [this](int index, bool success) { LevelResulted(index, success); }));
    subscriptions_.Add(LevelEvents::OnLevelDestroyed.Subscribe([this](int index) { LevelDestroyed(index); }));
}

// Reads the store on each call and keeps no copy, so an advance made by LevelResulted counts at
// the next setup. A saved -3 is logged, overwritten with 0 and returned as 0.
int LevelSystem::LevelIndex() const {
    Persistence& store = Persistence::Instance();
    const int index = store.GetData<int>(CommonData::LevelIndex, 0);
    if (index >= 0) return index;
    eng::Log::Warning("[LevelSystem] The saved level index " + std::to_string(index) +
                      " is negative; playing from 0");
    store.SetData<int>(CommonData::LevelIndex, 0);
    return 0;
}

void LevelSystem::SetupLevel(bool startLevelAutomatically) {
    // The new level is made before the old one is touched, so a type that cannot create a level
    // leaves the current one in place.
    std::shared_ptr<ILevel> created = levelType->createLevel ? levelType->createLevel() : nullptr;
    if (created == nullptr)
        throw eng::ArgumentError("Cannot create ILevel instance from type: " + levelType->name);
    // The old level is replaced from inside its own world's handler: it goes at the end of the frame.
    if (level != nullptr && eng::World::Exists()) eng::World::Current().KeepUntilEndOfFrame(level);
    // Assigned before Create, so code that runs during creation already reaches the new level
    // through CurrentLevel. If Create throws, the new level remains the current one.
    level = std::move(created);
    startLevelAutomaticallyAfterLevelSetup = startLevelAutomatically;
    level->Create(LevelIndex(), levelEndSignalDelay, startLevelAutomatically, *levelWorldType,
                  worldParameters);
}

// The manual start for a level set up with false; one set up with true is started by Level itself
// once its world is created.
void LevelSystem::StartLevel() {
    CurrentLevel().Start();
}

void LevelSystem::RestartLevel(bool startLevelAutomatically) {
    startLevelAutomaticallyAfterLevelSetup = startLevelAutomatically;
    ClearLevel(true, true);
}

void LevelSystem::StartNextLevel(bool startLevelAutomatically) {
    startLevelAutomaticallyAfterLevelSetup = startLevelAutomatically;
    ClearLevel(false, true);
}

void LevelSystem::ClearLevel() {
    ClearLevel(false, false);
}

void LevelSystem::ClearLevel(bool preserveLevelData, bool setupNewLevelImmediately) {
    // Set before Clear, because LevelDestroyed reads it, and a world that reports its destruction
    // at once would do so inside that call.
    setupNewLevelAfterLevelDestruction = setupNewLevelImmediately;
    CurrentLevel().Clear(preserveLevelData);
}

ILevel& LevelSystem::CurrentLevel() const {
    if (level == nullptr) throw eng::InvalidOperationError("[LevelSystem] No level has been set up");
    return *level;
}

void LevelSystem::LevelResulted(int /*levelIndex*/, bool success) {
    // A failure leaves the index alone: with 4 stored, a success stores 5, while after a failure
    // even StartNextLevel plays 4 again.
    if (!success) return;
    // A saved index at the very top has no next level to count to.
    const int index = LevelIndex();
    if (index < std::numeric_limits<int>::max())
        Persistence::Instance().SetData<int>(CommonData::LevelIndex, index + 1);
}

// After a plain ClearLevel() the flag is false, so nothing is set up and the cleared level stays
// in `level` until the next SetupLevel.
void LevelSystem::LevelDestroyed(int /*levelIndex*/) {
    if (setupNewLevelAfterLevelDestruction) SetupLevel(startLevelAutomaticallyAfterLevelSetup);
}

}  // namespace quellon::Commons::Levels
