/*
 * Turns the state of a level into the touches of one finger, a frame at a time. Poll first lifts a
 * pending dunk tap, then lets the panel bot answer while no gesture is under way, then either
 * times a dunk tap or steps a pass through Waiting, Reacting, Dragging and Holding. Begin fixes
 * the target and the drag once, as the finger goes down, and the later phases only play that drag
 * out. holder_ ties the gesture to its shooter, and thrower_ keeps a second one from starting for
 * him while he still has the ball.
 */
#include "game/bot/autoplay_bot.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/bot/pass_lines.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/dunk_controller.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/shot_controller.h"
#include "game/gameplay/trampoline.h"
#include "game/gameplay/water_slide.h"

namespace quellon::Vantrel::Bot {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Signed degrees about the vertical axis; positive turns +z towards +x.
float Heading(eng::Vec3 direction) {
    // With x as the first argument, +z gives 0 degrees and +x gives 90; the height plays no part.
    return std::atan2(direction.x, direction.z) * kDegrees;
}

// Distance seen from above: (0, 5, 0) to (3, 0, 4) gives 5, as the difference in height is left
// out.
float Flat(eng::Vec3 from, eng::Vec3 to) {
    return std::hypot(to.x - from.x, to.z - from.z);
}

// Passes start at the ball in the holder's hand.
eng::Vec3 ThrowOrigin(const Shooter& holder) {
    const Ball* ball = holder.BallInPossession();
    return ball != nullptr ? ball->GetTransform().Position() : holder.Position();
}

// The dot product is positive only within 90 degrees of the holder's forward; a point exactly to
// his side gives 0 and does not count.
bool Ahead(const Shooter& holder, eng::Vec3 point) {
    return eng::Dot(holder.GetTransform().Forward(), point - ThrowOrigin(holder)) > 0.0f;
}

bool IsRider(const Shooter& shooter) {
    return shooter._ShooterType() == Shooter::ShooterType::SlideRider;
}

// A rider throws from his slide, which takes him to its end: that is how near he gets to the hoop.
eng::Vec3 FarthestReach(const Shooter& shooter) {
    WaterSlide* slide = IsRider(shooter) ? shooter.waterSlide.Get() : nullptr;
    Commons::Extras::Spline::BezierSpline* path = slide != nullptr ? slide->spline.Get() : nullptr;
    // Anyone who is no rider, and a rider without a slide or path, reaches no further than where
    // he stands.
    if (path == nullptr) return shooter.Position();
    return path->GetPointAtDistance(path->Length(), Commons::Extras::Spline::BezierSpline::Space::World);
}

// A rider may throw only while he rides.
bool MayThrow(const Shooter& holder) {
    if (!IsRider(holder)) return true;
    const WaterSlide* slide = holder.waterSlide.Get();
    return slide != nullptr && slide->IsRiding() && slide->ShooterRidingSlide() == &holder;
}

}  // namespace

AutoplayBot::AutoplayBot(AutoplaySettings settings) : settings_(settings), panels_(settings.panels) {}

float AutoplayBot::DragFor(const Shooter& holder, eng::Vec3 target, int width, float degreesError) {
    float angle = Heading(target - ThrowOrigin(holder)) - Heading(holder.GetTransform().Forward());
    // Both headings lie between -180 and 180, so their difference can be a turn the long way
    // round. A target at 170 with the holder facing -170 gives 340, which std::remainder turns
    // into -20.
    angle = std::remainder(angle, 360.0f) + degreesError;
    const float perDegree = GameSettings::Load()->ControlSettings().dragDistPercentPerAngle;
    // The setting acts as a share of the screen width per degree: at 0.01 on a width of 1000, 20
    // degrees take 200 pixels.
    return angle * perDegree * static_cast<float>(width);
}

// Writes target only when it returns true, so a caller must not read it after false.
bool AutoplayBot::ChooseTarget(const LevelController& level, const Shooter& holder, eng::Vec3& target) {
    const ShotController* shots = level.GetShotController();
    const Hoop* hoop = shots != nullptr ? shots->GetHoop() : nullptr;
    if (hoop == nullptr) return false;
    // Receivers are chosen by where they stand, so that is where the bot aims.
    const eng::Vec3 from = ThrowOrigin(holder);
    const eng::Vec3 basket = hoop->Position();
    const float range = shots->MaxShotRange();
    // The two cheap tests come first, so obstacles and blockers are searched only for points in
    // range and ahead.
    const auto reachable = [&](eng::Vec3 at) {
        return Flat(from, at) <= range && Ahead(holder, at) && LineClear(*shots, from, at);
    };
    if (reachable(basket)) {
        target = basket;
        return true;
    }
    // Otherwise whoever gets nearest the hoop: a shooter where he stands (a slide rider at the end of his
    // slide), a trampoline where it bounces to.
    bool found = false;
    // Starting from the holder's own distance means that a pass has to gain ground: with him 10
    // from the basket, a receiver at 8 beats one at 9, and one at 11 is not taken.
    float bestToBasket = Flat(from, basket);
    const auto consider = [&](eng::Vec3 at, eng::Vec3 leadsTo) {
        const float toBasket = Flat(leadsTo, basket);
        // On equal distances the candidate found first stays. The costlier reachable test runs
        // only for one that would win.
        if (toBasket >= bestToBasket || !reachable(at)) return;
        target = at;
        bestToBasket = toBasket;
        found = true;
    };
    for (const Shooter* candidate : eng::FindAll<Shooter>()) {
        // A riding holder's slide may end nearer the basket than he is now, so without this test
        // he could be weighed as his own receiver.
        if (candidate != &holder) consider(candidate->Position(), FarthestReach(*candidate));
    }
    for (const Trampoline* trampoline : eng::FindAll<Trampoline>()) {
        eng::Vec3 next{};
        // Aimed at the trampoline itself but ranked by where the bounce leads; one whose bounce
        // finds no one to pass to is dropped.
        if (BounceTarget(*shots, *trampoline, from, next)) consider(trampoline->Position(), next);
    }
    return found;
}

void AutoplayBot::Poll(std::int64_t /*frame*/, eng::InputFrame& out) {
    if (!level_) level_ = eng::FindFirst<LevelController>();
    const LevelController* level = level_.Get();
    const ShotController* shots = level != nullptr ? level->GetShotController() : nullptr;
    Shooter* holder = shots != nullptr && !level->LevelEnded() ? shots->ShooterWithPossesion() : nullptr;
    // Once nobody holds the ball, the last thrower may be aimed for again when it comes back to
    // him.
    if (holder == nullptr) thrower_ = nullptr;
    // A dunk tap lifts on the next frame whatever happened since, so no finger stays down.
    if (tapping_) {
        out.touches.push_back({0, eng::TouchEventKind::Ended, TapPoint()});
        tapping_ = false;
        return;
    }
    // Both bots use touch 0, so panels are asked only between gestures. A true result ends the
    // frame, which keeps the phase at Waiting until the panel's tap has been lifted.
    if (phase_ == Phase::Waiting && panels_.Poll(out)) return;
    const DunkController* dunk = level != nullptr ? level->GetDunkController() : nullptr;
    if (phase_ == Phase::Waiting && dunk != nullptr && holder != nullptr &&
        holder->_ShooterType() == Shooter::ShooterType::Dunker) {
        TapForDunk(*dunk, out);
        return;
    }

    switch (phase_) {
        case Phase::Waiting:
            if (holder == nullptr || holder == thrower_.Get() ||
                holder->_ShooterType() == Shooter::ShooterType::Dunker || !MayThrow(*holder))
                return;
            holder_ = holder;
            phase_ = Phase::Reacting;
            phaseFrame_ = 0;
            return;
        case Phase::Reacting:
            // Losing the ball before the finger is down calls the gesture off. From Dragging on
            // the holder is no longer compared, so a finger that went down is carried through to
            // its lift.
            if (holder != holder_.Get()) {
                phase_ = Phase::Waiting;
                return;
            }
            // With 12 reaction frames the finger goes down on the twelfth poll after the one that
            // entered this phase.
            if (++phaseFrame_ < settings_.reactionFrames) return;
            Begin(out);
            return;
        case Phase::Dragging: {
            ++phaseFrame_;
            // The counter has just gone up, so the first move is already one step in and the last
            // lands on the full drag: with 6 frames the shares run from 1/6 to 1.
            const float share = static_cast<float>(phaseFrame_) / static_cast<float>(settings_.dragFrames);
            out.touches.push_back({0, eng::TouchEventKind::Moved, {start_.x + drag_ * share, start_.y}});
            if (phaseFrame_ >= settings_.dragFrames) {
                phase_ = Phase::Holding;
                phaseFrame_ = 0;
            }
            return;
        }
        case Phase::Holding:
            // Nothing is sent during the hold; the lift comes at the point the last move reached.
            if (++phaseFrame_ < settings_.holdFrames) return;
            out.touches.push_back({0, eng::TouchEventKind::Ended, {start_.x + drag_, start_.y}});
            // The ball may still be his on the next frames, and without this note Waiting would
            // start the same gesture over.
            thrower_ = holder_;
            phase_ = Phase::Waiting;
            return;
    }
}

eng::Vec2 AutoplayBot::TapPoint() {
    const eng::Input& input = eng::Input::Current();
    return {static_cast<float>(input.ScreenWidth()) * 0.5f, static_cast<float>(input.ScreenHeight()) * 0.5f};
}

void AutoplayBot::TapForDunk(const DunkController& dunk, eng::InputFrame& out) {
    // Waits for the swing's first update: the bar's start value is no swing to time.
    if (!dunk.DunkInitiated() || dunk.DunkEventTimer() >= dunk.DunkEventDuration()) {
        // Drops a time chosen for an earlier swing, so the next one picks its own.
        tapAt_ = -1.0;
        return;
    }
    // Polled before this frame's update: the value is the one a tap now is judged by.
    const double now = eng::Time::RealTimeSinceStartup();
    if (tapAt_ < 0.0) {
        // The centre of the bar is 0 here: at the default distance of 0.1 a value of -0.08 sets
        // the tap and 0.3 waits.
        if (std::abs(dunk.BarFillPercent()) > settings_.tapCentreDistance) return;
        // Drawn once, when the tap time is chosen. At skill 0.6 with the default 0.25 seconds, a
        // draw of 0.5 gives 0.5 * 0.4 * 0.25 = 0.05 seconds. At skill 1 nothing is drawn.
        const float late = settings_.skill < 1.0f ? eng::Random::Range(0.0f, 1.0f) *
                                                        (1.0f - settings_.skill) * settings_.maxTapLateSeconds
                                                  : 0.0f;
        tapAt_ = now + late;
    }
    // Without a delay tapAt_ equals now and the finger goes down in this same frame. With one,
    // later frames wait here without looking at the bar's position again.
    if (now < tapAt_) return;
    out.touches.push_back({0, eng::TouchEventKind::Began, TapPoint()});
    tapping_ = true;
    tapAt_ = -1.0;
}

void AutoplayBot::Begin(eng::InputFrame& out) {
    const eng::Input& input = eng::Input::Current();
    const Shooter& holder = *holder_;
    eng::Vec3 target{};
    const bool aimed = ChooseTarget(*level_, holder, target);
    // At skill 0.5 and the default 12 degrees the error stays within 6 degrees either way.
    const float error = settings_.skill < 1.0f ? eng::Random::Range(-1.0f, 1.0f) * (1.0f - settings_.skill) *
                                                     settings_.maxAimErrorDegrees
                                               : 0.0f;
    // Without a target the finger still goes down and up again, only without moving sideways.
    drag_ = aimed ? DragFor(holder, target, input.ScreenWidth(), error) : 0.0f;
    // Kept on the screen: a drag past the edge would turn the aim no further anyway.
    const float width = static_cast<float>(input.ScreenWidth());
    start_ = {width * 0.5f, static_cast<float>(input.ScreenHeight()) * 0.3f};
    // On a width of 1000 the start is at 500, so the drag is held between -499 and 499 and the
    // finger ends between 1 and 999.
    drag_ = std::fmax(-start_.x + 1.0f, std::fmin(drag_, width - start_.x - 1.0f));
    out.touches.push_back({0, eng::TouchEventKind::Began, start_});
    phase_ = Phase::Dragging;
    phaseFrame_ = 0;
}

}  // namespace quellon::Vantrel::Bot
