/*
 * Redirects a pass that lands on the trampoline. The start of a shot records the horizontal
 * direction from the ball to the trampoline, its arrival mirrors that direction, and a routine
 * raises the bounce event a frame later for the shot controller to act on. The start must
 * therefore precede the arrival, and Initialize both, as it sets the mirror normal.
 */
#include "game/gameplay/trampoline.h"

#include "engine/core/errors.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/game_fx_events.h"
#include "game/init/game_systems.h"

namespace quellon {

void Trampoline::RegisterEvents(eng::EventLog& log) {
    log.Register("Trampoline.OnBallBouncedOffTrampoline", OnBallBouncedOffTrampoline, "trampoline", "ball",
                 "bounceOutVector");
}

void Trampoline::Initialize(const quellon::ShotAccuracySettings& settings) {
    if (!receivePosXform)
        throw eng::ApplicationError("The trampoline '" + GetObject().Name() + "' needs its receivePosXform");
    shotAccuracySettings = settings;
    reflectionNormal = eng::Normalized(eng::Horizontal(GetTransform().Forward()));
}

eng::Vec3 Trampoline::GetBounceVector(eng::Vec3 inDirection) const {
    // A normal of (0, 0, 1) turns an incoming (0.6, 0, -0.8) into (0.6, 0, 0.8); the opposite
    // normal would give the same.
    return eng::Normalized(eng::Reflect(inDirection, reflectionNormal));
}

void Trampoline::OnShotStartedTowardsThisReceiver(Ball& ball, float /*shotDuration*/,
                                                  bool /*isPerfectShot*/) {
    // Where the ball is as it leaves, not the curve it flies: the bounce mirrors the aim.
    receivedShotTrajectory = eng::Normalized(eng::Horizontal(Position() - ball.GetTransform().Position()));
}

void Trampoline::ReceiveShot(Ball& ball, bool /*perfectShot*/, bool /*failTimer*/) {
    StartRoutine(Bounce(&ball, GetBounceVector(receivedShotTrajectory)));
}

eng::Routine Trampoline::Bounce(eng::Ref<Ball> ball, eng::Vec3 bounceOut) {
    co_await eng::NextFrame{};
    if (!ball) co_return;
    // The effect takes the ball's position before the event sends the ball off.
    GameFxEvents::TriggerBallBouncedOffTrampoline(ball->GetTransform().Position());
    OnBallBouncedOffTrampoline.Raise(*this, *ball, bounceOut);
    Vantrel::Init::GameSystems::MissionSystem()->HandleTrampolineUsed();
}

}  // namespace quellon
