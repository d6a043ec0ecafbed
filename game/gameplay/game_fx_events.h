#pragma once

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "game/gameplay/ground_material.h"
#include "game/progression/zone_system.h"

namespace eng {
class EventLog;
}

namespace quellon {

// Moments of play the actors announce for sound and music. Only the effect layer listens here: actors
// that react to each other use their own events, so nothing here may change how a level plays out.
// Every trigger only raises its event, synchronously, on the main thread.
class GameFxEvents {
  public:
    enum class BlockerType {
        HumanTower = 0,     // a blocker that catches the shot
        StaticBlocker = 1,  // an obstacle
    };

    GameFxEvents() = delete;

    // Adds every event but the per-frame dunk bar fill to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // The ball.

    // A shot, a pass, or a failed dunk letting the ball go.
    static inline eng::Event<eng::Vec3> OnBallLeftHand;
    static void TriggerBallLeftHand(eng::Vec3 ballPos) { OnBallLeftHand.Raise(ballPos); }

    // The counts are the ball's passes before this catch.
    static inline eng::Event<eng::Vec3, bool, int, int> OnBallReceivedByPerson;
    static void TriggerBallReceivedByPerson(eng::Vec3 ballPos, bool isPerfect,
                                            int numberOfPreviousNormalPasses,
                                            int numberOfPreviousPerfectPasses) {
        OnBallReceivedByPerson.Raise(ballPos, isPerfect, numberOfPreviousNormalPasses,
                                     numberOfPreviousPerfectPasses);
    }

    static inline eng::Event<eng::Vec3, GroundMaterial, float> OnBallHitGround;
    static void TriggerBallHitGround(eng::Vec3 ballPos, GroundMaterial groundMaterial, float hitImpulse) {
        OnBallHitGround.Raise(ballPos, groundMaterial, hitImpulse);
    }

    static inline eng::Event<eng::Vec3> OnBallSplashedDown;
    static void TriggerBallSplashedDown(eng::Vec3 ballPos) { OnBallSplashedDown.Raise(ballPos); }

    // Every shot the hoop receives, scored or not.
    static inline eng::Event<eng::Vec3> OnBallEnteredHoop;
    static void TriggerBallEnteredHoop(eng::Vec3 ballPos) { OnBallEnteredHoop.Raise(ballPos); }

    static inline eng::Event<eng::Vec3, bool> OnBallExitedHoop;
    static void TriggerBallExitedHoop(eng::Vec3 ballPos, bool hasScored) {
        OnBallExitedHoop.Raise(ballPos, hasScored);
    }

    // A scored ball dropping straight through; follows OnBallExitedHoop.
    static inline eng::Event<eng::Vec3> OnBallHitNet;
    static void TriggerBallHitNet(eng::Vec3 ballPos) { OnBallHitNet.Raise(ballPos); }

    // The shooters.

    static inline eng::Event<eng::Vec3> OnPersonSplashedDown;
    static void TriggerPersonSplashedDown(eng::Vec3 personPos) { OnPersonSplashedDown.Raise(personPos); }

    static inline eng::Event<eng::Vec3, bool> OnPersonJump;
    static void TriggerPersonJump(eng::Vec3 personPos, bool isFemale) {
        OnPersonJump.Raise(personPos, isFemale);
    }

    static inline eng::Event<eng::Vec3> OnPersonDunk;
    static void TriggerPersonDunk(eng::Vec3 personPos) { OnPersonDunk.Raise(personPos); }

    // A shot towards the hoop, near misses included.
    static inline eng::Event<> OnPersonShoot;
    static void TriggerPersonShoot() { OnPersonShoot.Raise(); }

    // The dunk bar and the dunk.

    static inline eng::Event<float, float> OnDunkEventStarted;
    static void TriggerOnDunkEventStarted(float barFillPercentage, float depletionRatePerSec) {
        OnDunkEventStarted.Raise(barFillPercentage, depletionRatePerSec);
    }

    static inline eng::Event<float> OnDunkEventStateUpdated;
    static void TriggerOnDunkEventStateUpdated(float barFillPercentage) {
        OnDunkEventStateUpdated.Raise(barFillPercentage);
    }

    static inline eng::Event<> OnDunkEventEnded;
    static void TriggerOnDunkEventEnded() { OnDunkEventEnded.Raise(); }

    // The dunk animation has finished.
    static inline eng::Event<> OnDunkCompleted;
    static void TriggerDunkCompleted() { OnDunkCompleted.Raise(); }

    // Raised as the dunk starts; duration is the dunk clip's length in seconds.
    static inline eng::Event<float> OnDunkSucceeded;
    static void TriggerDunkSucceeded(float duration) { OnDunkSucceeded.Raise(duration); }

    // 0: a near miss has flown its time; 1: the hoop rejected the shot.
    static inline eng::Event<int> OnShotFailed;
    static void TriggerShotFailed(int ballAnimationId) { OnShotFailed.Raise(ballAnimationId); }

    static inline eng::Event<> OnDunkFailed;
    static void TriggerDunkFailed() { OnDunkFailed.Raise(); }

    // The level.

    static inline eng::Event<ZoneSystem::ZoneType> OnZoneLoaded;
    static void TriggerZoneLoaded(ZoneSystem::ZoneType zoneType) { OnZoneLoaded.Raise(zoneType); }

    static inline eng::Event<> OnLevelUnloading;
    static void TriggerLevelUnloading() { OnLevelUnloading.Raise(); }

    static inline eng::Event<> OnLevelWon;
    static void TriggerLevelWon() { OnLevelWon.Raise(); }

    static inline eng::Event<> OnLevelFailed;
    static void TriggerLevelFailed() { OnLevelFailed.Raise(); }

    // Fever mode.

    static inline eng::Event<> OnFeverStarted;
    static void TriggerFeverStarted() { OnFeverStarted.Raise(); }

    static inline eng::Event<> OnFeverEnded;
    static void TriggerFeverEnded() { OnFeverEnded.Raise(); }

    // Nothing raises this yet.
    static inline eng::Event<> OnFeverStateUpdated;
    static void TriggerFeverStateUpdated() { OnFeverStateUpdated.Raise(); }

    // Obstacles and rides.

    static inline eng::Event<BlockerType> OnBallBlocked;
    static void TriggerBallBlocked(BlockerType type) { OnBallBlocked.Raise(type); }

    static inline eng::Event<eng::Vec3> OnBallBouncedOffTrampoline;
    static void TriggerBallBouncedOffTrampoline(eng::Vec3 ballPos) {
        OnBallBouncedOffTrampoline.Raise(ballPos);
    }

    static inline eng::Event<eng::Vec3> OnBallEnteredSlide;
    static void TriggerBallEnteredSlide(eng::Vec3 ballPos) { OnBallEnteredSlide.Raise(ballPos); }

    static inline eng::Event<eng::Vec3> OnBallExitedSlide;
    static void TriggerBallExitedSlide(eng::Vec3 ballPos) { OnBallExitedSlide.Raise(ballPos); }

    // A dunk broke the backboard.
    static inline eng::Event<eng::Vec3> OnHoopBreak;
    static void TriggerHoopBreak(eng::Vec3 ballPos) { OnHoopBreak.Raise(ballPos); }
};

}  // namespace quellon
