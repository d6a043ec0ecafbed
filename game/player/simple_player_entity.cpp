/*
 * Surrounds the level framework's start and end with reports to analytics and the publisher. Both
 * methods take the level number once and use it for each report, so the services agree on which
 * level is meant.
 */
#include "game/player/simple_player_entity.h"

#include <string>

#include "engine/data/type_registry.h"
#include "game/gameplay/game_fx_events.h"
#include "game/init/game_systems.h"
#include "game/services/analytics_controller.h"
#include "game/services/analytics_events.h"
#include "game/services/level_number.h"
#include "platform/publisher/publisher_sdk.h"

namespace quellon::ProjectInitializer::Gameplay::Player {

using eng::platform::AnalyticsParameters;
using eng::platform::PublisherSdk;

void SimplePlayerEntity::StartLevel() {
    // The base start runs first, so the level number is read and reported only after it has
    // returned.
    PlayerEntity::StartLevel();
    const int levelNumber = Vantrel::Support::CurrentLevelNumber();
    const AnalyticsParameters parameters{{AnalyticsParameterKeys::LEVEL_NUMBER, levelNumber}};
    AnalyticsController::LogEvent(AnalyticsEvents::LEVEL_STARTED, std::nullopt, &parameters);
    PublisherSdk::Instance().GameStarted(std::to_string(levelNumber));
}

void SimplePlayerEntity::EndLevel(bool success) {
    // The number and mission state are taken before the result is handed on, so the analytics
    // event sent afterwards still describes the level that ended, even if the hand-over changes
    // them.
    const int levelNumber = Vantrel::Support::CurrentLevelNumber();
    // Points at a static member of GameSystems, so it is not null even without a start-up.
    auto* missions = Vantrel::Init::GameSystems::MissionSystem();
    const AnalyticsParameters parameters{
        {AnalyticsParameterKeys::LEVEL_NUMBER, levelNumber},
        {AnalyticsParameterKeys::MISSION_TYPE, missions->MissionName()},
        {AnalyticsParameterKeys::MISSION_COMPLETED, missions->MissionStatusAtLevelEnd()},
    };
    PublisherSdk::Instance().GameFinished(success, 0, std::to_string(levelNumber), parameters);
    if (success) {
        GameFxEvents::TriggerLevelWon();
        CompleteLevel();
        AnalyticsController::LogEvent(AnalyticsEvents::LEVEL_SUCCEEDED, std::nullopt, &parameters);
    } else {
        GameFxEvents::TriggerLevelFailed();
        FailLevel();
        AnalyticsController::LogEvent(AnalyticsEvents::LEVEL_FAILED, std::nullopt, &parameters);
    }
}

void SimplePlayerEntity::OnDestroy() {
    PrepareForEntityDestruction();
}

void RegisterPlayerEntityTypes(eng::TypeRegistry& types) {
    types.Component<SimplePlayerEntity>("quellon.ProjectInitializer.Gameplay.Player.SimplePlayerEntity");
}

}  // namespace quellon::ProjectInitializer::Gameplay::Player
