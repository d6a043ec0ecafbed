/*
 * Registers the effect events with an event log under text names. Each entry pairs a name with the
 * static event object and, for events that carry values, one label per argument in the order the
 * event declares them. The strings are separate from the C++ declarations, so a renamed event or a
 * changed argument list has to be carried over here by hand.
 */
#include "game/gameplay/game_fx_events.h"

#include "engine/events/event_log.h"

namespace quellon {

void GameFxEvents::RegisterEvents(eng::EventLog& log) {
    log.Register("GameFxEvents.OnBallLeftHand", OnBallLeftHand, "ballPos");
    log.Register("GameFxEvents.OnBallReceivedByPerson", OnBallReceivedByPerson, "ballPos", "isPerfect",
                 "numberOfPreviousNormalPasses", "numberOfPreviousPerfectPasses");
    // The groundMaterial argument is an enum whose value names are registered by
    // RegisterGameplayTypes.
    log.Register("GameFxEvents.OnBallHitGround", OnBallHitGround, "ballPos", "groundMaterial", "hitImpulse");
    log.Register("GameFxEvents.OnBallSplashedDown", OnBallSplashedDown, "ballPos");
    log.Register("GameFxEvents.OnBallEnteredHoop", OnBallEnteredHoop, "ballPos");
    log.Register("GameFxEvents.OnBallExitedHoop", OnBallExitedHoop, "ballPos", "hasScored");
    log.Register("GameFxEvents.OnBallHitNet", OnBallHitNet, "ballPos");
    log.Register("GameFxEvents.OnPersonSplashedDown", OnPersonSplashedDown, "personPos");
    log.Register("GameFxEvents.OnPersonJump", OnPersonJump, "personPos", "isFemale");
    log.Register("GameFxEvents.OnPersonDunk", OnPersonDunk, "personPos");
    log.Register("GameFxEvents.OnPersonShoot", OnPersonShoot);
    log.Register("GameFxEvents.OnDunkEventStarted", OnDunkEventStarted, "barFillPercentage",
                 "depletionRatePerSec");
    log.Register("GameFxEvents.OnDunkEventEnded", OnDunkEventEnded);
    log.Register("GameFxEvents.OnDunkCompleted", OnDunkCompleted);
    // Raised at the dunk's start, so it comes before OnDunkCompleted for the same dunk although it
    // is registered after it.
    log.Register("GameFxEvents.OnDunkSucceeded", OnDunkSucceeded, "duration");
    log.Register("GameFxEvents.OnShotFailed", OnShotFailed, "ballAnimationId");
    log.Register("GameFxEvents.OnDunkFailed", OnDunkFailed);
    log.Register("GameFxEvents.OnZoneLoaded", OnZoneLoaded, "zoneType");
    log.Register("GameFxEvents.OnLevelUnloading", OnLevelUnloading);
    log.Register("GameFxEvents.OnLevelWon", OnLevelWon);
    log.Register("GameFxEvents.OnLevelFailed", OnLevelFailed);
    // FeverController raises this just before its own OnFeverActivated, so one activation raises
    // two registered events.
    log.Register("GameFxEvents.OnFeverStarted", OnFeverStarted);
    log.Register("GameFxEvents.OnFeverEnded", OnFeverEnded);
    log.Register("GameFxEvents.OnFeverStateUpdated", OnFeverStateUpdated);
    log.Register("GameFxEvents.OnBallBlocked", OnBallBlocked, "type");
    log.Register("GameFxEvents.OnBallBouncedOffTrampoline", OnBallBouncedOffTrampoline, "ballPos");
    log.Register("GameFxEvents.OnBallEnteredSlide", OnBallEnteredSlide, "ballPos");
    log.Register("GameFxEvents.OnBallExitedSlide", OnBallExitedSlide, "ballPos");
    log.Register("GameFxEvents.OnHoopBreak", OnHoopBreak, "ballPos");
}

}  // namespace quellon
