/*
 * Follows a dunk from the start of its bar to the slam. Two loops start together but may end
 * apart, so each has its own identity, while taps and the closing sound are one-shots whose pitch
 * is worked out from the event's value.
 */
#include "game/audio/dunk_sounds.h"

#include "engine/time/time.h"
#include "game/gameplay/game_fx_events.h"

namespace quellon::Vantrel::Audio {

void DunkSounds::Subscribe(eng::WeakObject owner) {
    using Fx = GameFxEvents;
    subscriptions_.Add(Fx::OnDunkEventStarted.Subscribe(
        [this](float, float) {
            tickGuid_ = player_.StartLoop("Tick Loop");
            player_.Play("Dunk Start");
            dunkGuid_ = player_.StartLoop("Dunk Loop");
        },
        owner));
    subscriptions_.Add(Fx::OnDunkEventStateUpdated.Subscribe(
        [this](float dunkStateValue) {
            const double now = eng::Time::GameTime();
            // Measured from the last tap that sounded, as a dropped one leaves the time alone:
            // after a tap at 1.000, one at 1.010 is dropped and one at 1.020 is heard.
            if (now - lastDunkTapTime_ < kDunkOverTapSafeguardDuration) return;
            lastDunkTapTime_ = now;
            // The pitch climbs with the bar: 0.5 at state 0, 2.0 at 0.5 and 3.5 at 1.
            player_.Play("Dunk Tap", {}, 0.0f, 0.5f + 3.0f * dunkStateValue);
        },
        owner));
    subscriptions_.Add(Fx::OnDunkEventEnded.Subscribe(
        [this] {
            player_.StopLoop(tickGuid_);
            player_.StopLoop(dunkGuid_);
        },
        owner));
    // A failure silences the dunk loop only; the ticking goes on until the event's end.
    subscriptions_.Add(Fx::OnDunkFailed.Subscribe([this] { player_.StopLoop(dunkGuid_); }, owner));
    subscriptions_.Add(Fx::OnDunkCompleted.Subscribe([this] { player_.Play("Dunk"); }, owner));
    subscriptions_.Add(Fx::OnDunkSucceeded.Subscribe(
        [this](float clipLength) {
            const float scale = eng::Time::Scale();
            // Dividing by the scale gives the clip's length in real time: a 2.85 clip at scale 0.5
            // lasts 5.7, so the pitch is 0.5. A stopped clock would divide by zero, hence the
            // plain pitch.
            const float pitch = scale > 0.0f ? kDunkEndSpan / (clipLength / scale) : 1.0f;
            player_.Play("Dunk End", {}, 0.0f, pitch);
            player_.Play("Crowd Dunk Excitement");
        },
        owner));
    subscriptions_.Add(
        Fx::OnHoopBreak.Subscribe([this](eng::Vec3 ballPos) { player_.Play("HoopBreak", ballPos); }, owner));
}

}  // namespace quellon::Vantrel::Audio
