/*
 * Voices the shooters and keeps the applause loop between a shot and its end. A jump leaves its
 * position behind for the shot that follows.
 */
#include "game/audio/person_sounds.h"

#include "game/gameplay/game_fx_events.h"

namespace quellon::Vantrel::Audio {

void PersonSounds::Subscribe(eng::WeakObject owner) {
    using Fx = GameFxEvents;
    subscriptions_.Add(Fx::OnPersonJump.Subscribe(
        [this](eng::Vec3 at, bool isFemale) {
            // Remembered because OnPersonShoot carries no position; a shot before any jump sounds
            // at the origin.
            lastJumpingPosition_ = at;
            player_.Play(isFemale ? "Jump Female" : "Jump Male", at);
        },
        owner));
    subscriptions_.Add(Fx::OnPersonShoot.Subscribe(
        [this] {
            player_.Play("Shoot", lastJumpingPosition_);
            shootApplauseGuid_ = player_.StartLoop("Crowd Applause Loop");
        },
        owner));
    subscriptions_.Add(Fx::OnShotFailed.Subscribe([this](int) { StopApplause(); }, owner));
    subscriptions_.Add(Fx::OnLevelUnloading.Subscribe([this] { StopApplause(); }, owner));
    subscriptions_.Add(
        Fx::OnPersonSplashedDown.Subscribe([this](eng::Vec3 at) { player_.Play("Splash", at); }, owner));
    // A dunk's sounds belong to the dunk handler.
}

void PersonSounds::StopApplause() {
    // A failed shot and the unloading after it both come here; the first empties the optional, so
    // the second does nothing.
    if (!shootApplauseGuid_) return;
    player_.StopLoop(*shootApplauseGuid_);
    shootApplauseGuid_.reset();
}

}  // namespace quellon::Vantrel::Audio
