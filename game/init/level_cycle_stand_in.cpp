/*
 * Keeps levels running by turning level events into one pending answer, which OnFrame carries out
 * through the level system. A created level is started, and a resulted one leads to the next level
 * or a restart. Starting a level can also arm a countdown that completes or fails it through the
 * player entity. The subscriptions feeding all this last from OnEnable to OnDisable.
 */
#include "game/init/level_cycle_stand_in.h"

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "commons/timer/timer_utility.h"
#include "engine/data/type_registry.h"

namespace quellon::Vantrel::Init {

using Commons::Levels::LevelEvents;

void LevelCycleStandIn::OnEnable() {
    // There is a single answer slot, so a later event before the next frame replaces the earlier
    // answer.
    subscriptions_.Add(
        LevelEvents::OnLevelCreated.Subscribe([this](int) { pendingAnswer_ = Answer::StartLevel; }, Weak()));
    subscriptions_.Add(LevelEvents::OnLevelStarted.Subscribe([this](int) { OnLevelStarted(); }, Weak()));
    // Once the player has ended the level, by gameplay or by the stand-in, its deadline is moot.
    using Commons::Player::PlayerEntity;
    // Clearing the id does not stop the countdown; it makes OnResultTimerEnded ignore it when it
    // fires.
    subscriptions_.Add(
        PlayerEntity::OnPlayerCompletedLevel.Subscribe([this] { resultTimerId_.clear(); }, Weak()));
    subscriptions_.Add(
        PlayerEntity::OnPlayerFailedLevel.Subscribe([this] { resultTimerId_.clear(); }, Weak()));
    subscriptions_.Add(LevelEvents::OnLevelResulted.Subscribe(
        [this](int, bool success) {
            pendingAnswer_ = success ? Answer::StartNextLevel : Answer::RestartLevel;
        },
        Weak()));
}

void LevelCycleStandIn::OnDisable() {
    subscriptions_.ReleaseAll();
    pendingAnswer_ = Answer::None;
    resultTimerId_.clear();
}

void LevelCycleStandIn::OnFrame() {
    if (pendingAnswer_ == Answer::None) return;
    const Answer answer = pendingAnswer_;
    // Cleared before the level system is called, because an event raised during that call may set
    // a new answer, and clearing afterwards would wipe it and stall the cycle.
    pendingAnswer_ = Answer::None;
    Commons::Levels::LevelSystem* levels = Commons::Init::BaseGameSystems::LevelSystem();
    // The answer is already gone here, so without a level system it is dropped, not retried.
    if (levels == nullptr) return;
    switch (answer) {
        case Answer::StartLevel:
            levels->StartLevel();
            break;
        case Answer::StartNextLevel:
            levels->StartNextLevel(false);
            break;
        case Answer::RestartLevel:
            levels->RestartLevel(false);
            break;
        case Answer::None:
            break;
    }
}

void LevelCycleStandIn::OnLevelStarted() {
    using Commons::Utility::Timer::CountdownScope;
    using Commons::Utility::Timer::TimerUtility;
    TimerUtility* timers = TimerUtility::Instance();
    if (secondsUntilResult <= 0.0f || timers == nullptr) return;
    resultTimerId_ = timers->RegisterScaleIndependentTimer(
        secondsUntilResult, CountdownScope::Level, [this](const std::string& id) { OnResultTimerEnded(id); },
        {}, this);
}

void LevelCycleStandIn::OnResultTimerEnded(const std::string& timerId) {
    // A countdown left from an earlier level, or disarmed since, no longer matches the stored id
    // and must not end the current level.
    if (timerId != resultTimerId_) return;
    resultTimerId_.clear();
    // The cast gives null both for no current entity and for one of another type. The level then
    // runs on, and the alternation does not advance.
    auto* player = dynamic_cast<Commons::Player::PlayerEntity*>(Commons::Player::PlayerEntity::Current());
    if (player == nullptr) return;
    if (NextResultIsSuccess())
        player->CompleteLevel();
    else
        player->FailLevel();
}

bool LevelCycleStandIn::NextResultIsSuccess() {
    // Uses the count before it is raised: 0 gives a success, 1 a failure, 2 a success again. The
    // count also rises in the fixed modes, so a later switch to Alternate carries on from the
    // total.
    const bool alternateSuccess = levelsEnded_ % 2 == 0;
    ++levelsEnded_;
    switch (result) {
        case StandInResult::Success:
            return true;
        case StandInResult::Failure:
            return false;
        case StandInResult::Alternate:
            break;
    }
    return alternateSuccess;
}

void RegisterLevelCycleStandInTypes(eng::TypeRegistry& types) {
    types.Enum<LevelCycleStandIn::StandInResult>("quellon.Vantrel.Init.LevelCycleStandIn.StandInResult",
                                                 {{"Alternate", LevelCycleStandIn::StandInResult::Alternate},
                                                  {"Success", LevelCycleStandIn::StandInResult::Success},
                                                  {"Failure", LevelCycleStandIn::StandInResult::Failure}});
    types.Component<LevelCycleStandIn>("quellon.Vantrel.Init.LevelCycleStandIn")
        .Field("secondsUntilResult", &LevelCycleStandIn::secondsUntilResult)
        .Field("result", &LevelCycleStandIn::result);
}

}  // namespace quellon::Vantrel::Init
