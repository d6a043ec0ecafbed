/*
 * Ties the ball's events to sounds, most of them played at the place the event carries. The hoop
 * and the slide each run a loop between an enter and an exit event; its identity is kept in a
 * member because the two events arrive in separate callbacks.
 */
#include "game/audio/ball_sounds.h"

#include <algorithm>

#include "game/gameplay/game_fx_events.h"

namespace quellon::Vantrel::Audio {

void BallSounds::Subscribe(eng::WeakObject owner) {
    using Fx = GameFxEvents;
    subscriptions_.Add(
        Fx::OnBallLeftHand.Subscribe([this](eng::Vec3 at) { player_.Play("Pass", at); }, owner));
    subscriptions_.Add(Fx::OnBallReceivedByPerson.Subscribe(
        [this](eng::Vec3 at, bool isPerfect, int, int) {
            // A perfect catch makes two sounds: this one at the default position, then the
            // ordinary hold at the ball.
            if (isPerfect) player_.Play("Perfect Pass");
            player_.Play("Hold", at);
        },
        owner));
    subscriptions_.Add(Fx::OnBallHitGround.Subscribe(
        [this](eng::Vec3 at, GroundMaterial, float hitForce) {
            // The force becomes a share of the hardest hit: 0.2 / 30 is about 0.007, below 0.01
            // and silent, while 3 / 30 = 0.1 is heard. A negative force clamps to 0 and is silent
            // too.
            if (std::clamp(hitForce / kHardestHit, 0.0f, 1.0f) < kQuietestHit) return;
            player_.Play("Hit", at);
        },
        owner));
    subscriptions_.Add(
        Fx::OnBallSplashedDown.Subscribe([this](eng::Vec3 at) { player_.Play("Splash", at); }, owner));
    subscriptions_.Add(Fx::OnBallEnteredHoop.Subscribe(
        [this](eng::Vec3 at) {
            player_.Play("Hoop Hit", at);
            hoopId_ = player_.StartLoop("HoopLoop", at);
        },
        owner));
    subscriptions_.Add(Fx::OnBallExitedHoop.Subscribe(
        [this](eng::Vec3, bool hasScored) {
            // Stopped before the score is looked at, so a miss ends the loop as well.
            player_.StopLoop(hoopId_);
            if (!hasScored) return;
            player_.Play("Net");
            player_.Play("Success");
        },
        owner));
    subscriptions_.Add(Fx::OnBallHitNet.Subscribe([this](eng::Vec3 at) { player_.Play("Net", at); }, owner));
    subscriptions_.Add(Fx::OnBallBlocked.Subscribe(
        [this](Fx::BlockerType type) {
            player_.Play("Ball Blocked");
            // Only a human tower laughs, and the delay lets the block itself be heard first.
            if (type == Fx::BlockerType::HumanTower) player_.Play("Blocker Laughing", {}, kBlockerLaughDelay);
        },
        owner));
    subscriptions_.Add(Fx::OnBallBouncedOffTrampoline.Subscribe(
        [this](eng::Vec3 at) { player_.Play("Hoop Hit", at); }, owner));
    subscriptions_.Add(Fx::OnBallEnteredSlide.Subscribe(
        [this](eng::Vec3 at) {
            player_.Play("Fever Start");
            slideId_ = player_.StartLoop("Slide Loop", at);
        },
        owner));
    subscriptions_.Add(
        Fx::OnBallExitedSlide.Subscribe([this](eng::Vec3) { player_.StopLoop(slideId_); }, owner));
}

}  // namespace quellon::Vantrel::Audio
