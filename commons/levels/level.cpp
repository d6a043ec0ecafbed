/*
 * Runs one level from creation to result. Create subscribes to the level and player events and
 * then has the world load; when the world announces itself created, the player is placed and, if
 * asked for, play starts. A player's result waits out levelEndDelay on a timer before it becomes
 * the public result events. Clear tears the world down and drops the subscriptions.
 */
#include "commons/levels/level.h"

#include <string>

#include "commons/levels/level_events.h"
#include "commons/levels/level_type_registry.h"
#include "commons/player/player_entity.h"
#include "commons/timer/timer_utility.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace quellon::Commons::Levels {

using Player::PlayerEntity;

void Level::Create(int levelIndex, float levelEndSignalDelay, bool startLevelAfterSetup,
                   const LevelType& levelWorldType, ILevelWorldParameters* worldParameters) {
    startLevelImmediately = startLevelAfterSetup;
    level = levelIndex;
    levelEndDelay = levelEndSignalDelay;

    // Bound to this level, so a level already replaced is never called.
    const std::weak_ptr<const void> owner = weak_from_this();
    subscriptions_.Add(
        LevelEvents::OnLevelCreated.Subscribe([this](int index) { LevelCreated(index); }, owner));
    subscriptions_.Add(
        PlayerEntity::OnPlayerCompletedLevel.Subscribe([this] { PlayerCompletedLevel(); }, owner));
    subscriptions_.Add(PlayerEntity::OnPlayerFailedLevel.Subscribe([this] { PlayerFailedLevel(); }, owner));

    // A type that is not a world has an empty createWorld, and calling an empty std::function
    // would throw bad_function_call; the test turns that into the null case reported below.
    world = levelWorldType.createWorld ? levelWorldType.createWorld() : nullptr;
    if (world == nullptr)
        throw eng::ArgumentError("Cannot create ILevelWorld instance from type: " + levelWorldType.name);
    // Comes last, because the subscriptions must be in place before the world can announce the
    // level.
    world->CreateWorld(levelIndex, worldParameters);
}

void Level::Clear(bool preserveCurrentLevelData) {
    cleared_ = true;
    PlayerEntity::Current()->PrepareForLevelDestruction();
    world->DestroyWorld(preserveCurrentLevelData);
    // LevelCreated does not check its index, so a cleared level that is still alive must stop
    // listening before the next level's OnLevelCreated.
    subscriptions_.ReleaseAll();
}

void Level::Start() {
    PlayerEntity::Current()->StartLevel();
    // The log counts levels from 1: index 0 is reported as level 1.
    eng::Log::Info("[Level] Level " + std::to_string(level + 1) + " started");
    LevelEvents::TriggerLevelStarted(level);
}

void Level::LevelCreated(int /*levelIndex*/) {
    PlayerEntity::Current()->PrepareForLevel(world->PlayerStartingPosition(), world->PlayerStartingRotation(),
                                             world->SceneName());
    if (startLevelImmediately) Start();
}

void Level::PlayerCompletedLevel() {
    TriggerLevelResulted(true);
}

void Level::PlayerFailedLevel() {
    TriggerLevelResulted(false);
}

void Level::TriggerLevelResulted(bool success) {
    using Utility::Timer::CountdownScope;
    using Utility::Timer::TimerUtility;
    TimerUtility* timers = TimerUtility::Instance();
    if (timers == nullptr)
        throw eng::InvalidOperationError(
            "[Level] No TimerUtility in the loaded scenes to time the level end");
    eng::Log::Info("[Level] Level " + std::to_string(level + 1) + (success ? " succeeded" : " failed"));
    timers->RegisterScaleIndependentTimer(
        levelEndDelay, CountdownScope::Level,
        [this, success](const std::string&) {
            // The object can outlive Clear, held by LevelSystem, so this flag and not its lifetime
            // decides whether the result is still reported.
            if (cleared_) return;
            // Handlers of this event still read the old stored index; LevelSystem advances it
            // during OnLevelResulted.
            LevelEvents::TriggerLevelResulting(level, success);
            LevelEvents::TriggerLevelResulted(level, success);
        },
        {}, weak_from_this());
}

}  // namespace quellon::Commons::Levels
