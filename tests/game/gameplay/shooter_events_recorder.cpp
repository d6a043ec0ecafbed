/*
 * Subscribes one generic handler to the shooter events, each time with the event's name, and
 * formats the arguments through overloads chosen by their number. All handlers append to the same
 * log, so it keeps the order of the raises across events.
 */
#include "shooter_events_recorder.h"

#include "engine/core/format.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/shooter.h"

namespace quellon::gameplay_testing {

namespace {

std::string Args(const Shooter& shooter) {
    return shooter.GetObject().Name();
}
std::string Args(const Shooter& shooter, bool a) {
    return Args(shooter) + ", " + eng::Text::Bool(a);
}
std::string Args(const Shooter& shooter, bool a, bool b) {
    return Args(shooter, a) + ", " + eng::Text::Bool(b);
}

}  // namespace

ShooterEventsRecorder::ShooterEventsRecorder() {
    // The outer lambda fixes the name and returns the handler, whose argument pack fits events
    // with no, one or two flags after the shooter. Only the name's pointer is kept, which is
    // enough for string literals.
    auto note = [this](const char* name) {
        return [this, name](Shooter& shooter, auto... args) {
            log_.push_back(std::string(name) + "(" + Args(shooter, args...) + ")");
        };
    };
    subscriptions_.Add(Shooter::OnBallReceived.Subscribe(note("OnBallReceived")));
    subscriptions_.Add(Shooter::OnBallLeftHand.Subscribe(note("OnBallLeftHand")));
    subscriptions_.Add(Shooter::OnShotTimerExceeded.Subscribe(note("OnShotTimerExceeded")));
    subscriptions_.Add(Shooter::OnDunkStarted.Subscribe(note("OnDunkStarted")));
    subscriptions_.Add(Shooter::OnDunkSucceeded.Subscribe(note("OnDunkSucceeded")));
    subscriptions_.Add(Shooter::OnDunkerReceivedBall.Subscribe(note("OnDunkerReceivedBall")));
    subscriptions_.Add(Shooter::OnDunkFailed.Subscribe(note("OnDunkFailed")));
    subscriptions_.Add(Shooter::OnShotStartedTowardsShooter.Subscribe(note("OnShotStartedTowardsShooter")));
    subscriptions_.Add(Shooter::OnBallHeld.Subscribe(note("OnBallHeld")));
    subscriptions_.Add(Ball::OnShotFailed.Subscribe([this] { log_.push_back("Ball.OnShotFailed()"); }));
}

}  // namespace quellon::gameplay_testing
