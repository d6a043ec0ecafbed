/*
 * Decides where the ball goes when a shooter throws it or a trampoline bounces it, and sends it
 * there. Events drive it: a catch names the holder, while an aim input or a bounce starts a shot.
 * Both kinds of shot pick a target from the ball's position and the aim, then take one of three
 * outcomes: the chosen receiver, a failed try at the hoop, or a throw into open space that alerts
 * the near misses. Initialize must come first, since it supplies the receivers, hoop, range and
 * drop-off curve.
 */
#include "game/gameplay/shot_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/random.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/chance_draw.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/trampoline.h"

namespace quellon {

namespace {

constexpr float kThrowAwayMinDistance = 4.0f;
constexpr float kThrowAwayMaxDistance = 6.0f;

}  // namespace

void ShotController::Initialize(const std::vector<IShotReceiver*>& receivers, Hoop& levelHoop, float range,
                                const eng::AnimationCurve& accuracyDropoff) {
    // This is empty unless a shared pointer already owns the controller, so Initialize cannot be
    // called from a constructor.
    const std::weak_ptr<const void> owner = weak_from_this();
    subscriptions.Add(Shooter::OnBallReceived.Subscribe(
        [this](Shooter& shooter, bool, bool) { OnShooterReceivedBall(shooter); }, owner));
    subscriptions.Add(
        Shooter::OnBallLeftHand.Subscribe([this](Shooter&) { shooterWithPossesion = nullptr; }, owner));
    subscriptions.Add(PlayerControls::OnShootInputReceived.Subscribe(
        [this](eng::Vec3 direction) { OnShootInputReceived(direction); }, owner));
    subscriptions.Add(Trampoline::OnBallBouncedOffTrampoline.Subscribe(
        [this](Trampoline& trampoline, Ball& ball, eng::Vec3 bounceOutVector) {
            OnBallBouncedOffTrampoline(trampoline, ball, bounceOutVector);
        },
        owner));

    shotReceivers.clear();
    shotReceivers.reserve(receivers.size());
    // IShotReceiver does not derive from eng::Object, so the cast goes through the receiver's
    // run-time type and gives null for one that is no eng::Object.
    for (IShotReceiver* receiver : receivers)
        shotReceivers.push_back({receiver, eng::WeakObject(dynamic_cast<const eng::Object*>(receiver))});
    hoop = &levelHoop;
    maxShotRange = range;
    accuracyDropoffPercentVs10UnitDistance = accuracyDropoff;
}

void ShotController::CleanUp() {
    subscriptions.ReleaseAll();
}

ShotReceiverAndNearMisses ShotController::GetReceiverAndNearMisses(eng::Vec3 startingPos,
                                                                   eng::Vec3 direction) const {
    const eng::Vec3 u = eng::Normalized(direction);
    const IShotReceiver* holder = shooterWithPossesion.Get();
    std::vector<IShotReceiver*> nearMisses;
    IShotReceiver* best = nullptr;
    std::uint8_t bestPriority = 255;
    float bestLineDistance = std::numeric_limits<float>::max();
    bool perfect = false;

    for (const Entry& entry : shotReceivers) {
        IShotReceiver* r = entry.receiver;
        if (!entry.object.Alive() || r == holder) continue;
        const eng::Vec3 p = r->Position();
        // Taking the receiver at the ball's height keeps height differences out of the distances
        // below.
        const eng::Vec3 t{p.x, startingPos.y, p.z};
        const float d = eng::Distance(t, startingPos);
        // Nearer to the tip of the unit aim than to the ball: less than 0.5 along the aim, or behind.
        const float tip = eng::Distance(t, startingPos + u);
        // A receiver right at the ball gives d 0 and tip 1 and is skipped, so a bounce does not
        // choose a trampoline the ball is directly above.
        if (d < tip || d > maxShotRange) continue;

        // A receiver 5 units away reads the curve at 0.5. If the curve gives 0.5 there, an allowed
        // distance of 3.5 shrinks to 1.75: a receiver 2 off the line is rejected but, being under
        // 6, counts as a near miss.
        const float a = eng::Clamp01(accuracyDropoffPercentVs10UnitDistance.Evaluate(d / 10.0f));
        const quellon::ShotAccuracySettings& s = r->ShotAccuracySettings();
        const float lineDistance = eng::Length(eng::Cross(u, t - startingPos));
        if (!(lineDistance < a * s.maxDistanceToShotLineAllowed)) {
            if (lineDistance < s.maxNearMissDistanceToShotLine) nearMisses.push_back(r);
            continue;
        }
        const std::uint8_t priority = r->ShotPriority();
        // On equal priority and distance the earlier entry stays. A receiver that qualified but
        // lost here is not a near miss.
        if (priority < bestPriority || (priority == bestPriority && lineDistance < bestLineDistance)) {
            best = r;
            // The unscaled distance: a far pass is harder to make, not harder to make perfect.
            perfect = lineDistance < s.perfectShotDistanceToShotLine;
            bestPriority = priority;
            bestLineDistance = lineDistance;
        }
    }
    return {best, std::move(nearMisses), perfect};
}

Shooter* ShotController::ShooterWithPossesion() const {
    return shooterWithPossesion.Get();
}

void ShotController::OnShootInputReceived(eng::Vec3 direction) {
    Shooter* holder = shooterWithPossesion.Get();
    if (holder == nullptr || holder->_ShooterType() == Shooter::ShooterType::Dunker) return;
    ShooterShootBall(*holder, direction);
}

// The chance is drawn only when the hoop still exists and is among the near misses, so after a
// true result the callers can dereference the hoop.
bool ShotController::RimsOut(const ShotReceiverAndNearMisses& result) const {
    const std::vector<IShotReceiver*>& nearMisses = result.NearMisses();
    const IShotReceiver* levelHoop = hoop.Get();
    if (levelHoop == nullptr ||
        std::find(nearMisses.begin(), nearMisses.end(), levelHoop) == nearMisses.end())
        return false;
    return DrawChance() < hoop->BallFailAnimChance();
}

void ShotController::ShooterShootBall(Shooter& holder, eng::Vec3 direction) {
    ShooterThatMadeLastShot = &holder;
    TrampolineThatMadeLastShot = nullptr;
    Ball* ball = holder.BallInPossession();
    if (ball == nullptr) return;
    const ShotReceiverAndNearMisses result =
        GetReceiverAndNearMisses(ball->GetTransform().Position(), direction);
    if (IShotReceiver* receiver = result.Receiver()) {
        holder.ShootBall(*receiver, result.PerfectShot(), true);
    } else if (RimsOut(result)) {
        holder.ShootBall(*hoop, false, false);
    } else {
        ThrowBallAway(*ball, direction, result);
    }
}

void ShotController::ShootBall(Ball& ball, eng::Vec3 direction) {
    ShooterThatMadeLastShot = nullptr;
    TrampolineThatMadeLastShot = nullptr;
    const ShotReceiverAndNearMisses result =
        GetReceiverAndNearMisses(ball.GetTransform().Position(), direction);
    if (IShotReceiver* receiver = result.Receiver()) {
        ball.Shoot(receiver, receiver->ReceivePos(), result.PerfectShot(), true);
    } else if (RimsOut(result)) {
        ball.Shoot(hoop.Get(), hoop->ReceivePos(), false, false);
    } else {
        ThrowBallAway(ball, direction, result);
    }
    shooterWithPossesion = nullptr;
}

void ShotController::ThrowBallAway(Ball& ball, eng::Vec3 direction, const ShotReceiverAndNearMisses& result) {
    // Read before the throw, so the near-miss durations below are measured from where the ball
    // left.
    const eng::Vec3 startPos = ball.GetTransform().Position();
    // With a unit aim the target is 4 to 6 units away: from (2, 1, 0) along (1, 0, 0), a draw of 5
    // gives (7, 1, 0).
    const eng::Vec3 target =
        startPos + direction * eng::Random::Range(kThrowAwayMinDistance, kThrowAwayMaxDistance);
    if (Shooter* holder = shooterWithPossesion.Get())
        holder->ShootBall(target);
    else
        ball.Shoot(nullptr, target, false, false);
    for (IShotReceiver* nearMiss : result.NearMisses())
        nearMiss->OnNearMissShotStartedTowardsReceiver(
            Ball::GetShotDuration(startPos, nearMiss->ReceivePos()));
}

void ShotController::OnShooterReceivedBall(Shooter& shooter) {
    shooterWithPossesion = &shooter;
    const IShotReceiver* received = &shooter;
    // A shooter who has caught the ball leaves the list, so later shots neither pick him nor count
    // him as a near miss until Initialize fills it again.
    std::erase_if(shotReceivers, [received](const Entry& entry) { return entry.receiver == received; });
}

void ShotController::OnBallBouncedOffTrampoline(Trampoline& trampoline, Ball& ball,
                                                eng::Vec3 bounceOutVector) {
    ShootBall(ball, bounceOutVector);
    // Set after ShootBall, which clears both sources; the other order would lose the trampoline.
    TrampolineThatMadeLastShot = &trampoline;
}

}  // namespace quellon
