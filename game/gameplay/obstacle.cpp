/*
 * Reports a ball stopped by a static obstacle through haptics, effects and analytics, and raises
 * the event last because the level controller answers it by ending the level as lost.
 */
#include "game/gameplay/obstacle.h"

#include "engine/events/event_log.h"
#include "game/gameplay/game_fx_events.h"
#include "game/services/analytics_controller.h"
#include "game/services/analytics_events.h"
#include "game/services/level_number.h"
#include "game/services/selective_haptic_trigger.h"

namespace quellon {

void Obstacle::RegisterEvents(eng::EventLog& log) {
    log.Register("Obstacle.OnShotBlocked", OnShotBlocked);
}

void Obstacle::BlockShot() {
    SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactMedium);
    GameFxEvents::TriggerBallBlocked(GameFxEvents::BlockerType::StaticBlocker);
    // A named local because LogEvent takes its address; it lasts until BlockShot returns.
    const eng::platform::AnalyticsParameters parameters{
        {AnalyticsParameterKeys::LEVEL_NUMBER, Vantrel::Support::CurrentLevelNumber()}};
    AnalyticsController::LogEvent(AnalyticsEvents::SHOT_BLOCKED, std::nullopt, &parameters);
    OnShotBlocked.Raise();
}

}  // namespace quellon
