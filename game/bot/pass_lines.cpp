/*
 * Judges the lines a pass could take before the bot commits to one. LineClear wants no obstacle's
 * box across the line and no blocker near the aim; BounceTarget asks the shot controller where a
 * trampoline would send the ball and holds that second leg to the same test. Both look at the
 * level as it stands during the call, so an answer can go stale as things move.
 */
#include "game/bot/pass_lines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/shot_controller.h"
#include "game/gameplay/trampoline.h"

namespace quellon::Vantrel::Bot {

namespace {

// How much further than its tolerance a blocker still counts as in the way.
constexpr float kBlockerMargin = 1.0f;

// Whether the level segment a–b (x and z) crosses the box of centre c and half size h (x and z),
// all in the box's own space: the slab test.
bool SegmentCrossesBox(eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, eng::Vec3 h) {
    // The stretch of the segment inside the slabs tested so far, as shares from a (0) to b (1);
    // these starting values keep a box beyond either end from counting. From x = -4 to 4 against a
    // half size of 1 at centre 0, they become 0.375 and 0.625.
    float enter = 0.0f;
    float leave = 1.0f;
    for (const int axis : {0, 2}) {
        const float start = a[axis] - c[axis];
        const float step = b[axis] - a[axis];
        // A segment that hardly moves along this axis would divide by almost zero. It lies either
        // outside the slab for its whole length or within it, where the slab sets no limit.
        if (std::fabs(step) < 1e-6f) {
            if (std::fabs(start) > h[axis]) return false;
            continue;
        }
        float t0 = (-h[axis] - start) / step;
        float t1 = (h[axis] - start) / step;
        // A segment running towards the negative side meets the far face first, which gives the
        // two shares in reverse.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool ObstacleAcross(eng::Vec3 from, eng::Vec3 to) {
    for (const Obstacle* obstacle : eng::FindAll<Obstacle>()) {
        const eng::Transform& transform = obstacle->GetTransform();
        const eng::Vec3 a = transform.InverseTransformPoint(from);
        const eng::Vec3 b = transform.InverseTransformPoint(to);
        for (const eng::BoxCollider* box :
             obstacle->GetObject().GetComponentsInChildren<eng::BoxCollider>()) {
            // Size is the full extent of the box, while the test wants the half.
            if (SegmentCrossesBox(a, b, box->Center(), box->Size() * 0.5f)) return true;
        }
    }
    return false;
}

bool BlockerNearAim(const ShotController& shots, eng::Vec3 from, eng::Vec3 to) {
    const eng::Vec3 aim = eng::Normalized(eng::Horizontal(to - from));
    for (const Blocker* blocker : eng::FindAll<Blocker>()) {
        // Measured from the ball, not cut off at the target: a blocker behind the target still
        // counts while it is in shot range.
        const eng::Vec3 offset = eng::Horizontal(blocker->Position() - from);
        // As the selection sees it: ahead of the ball and in range.
        if (eng::Dot(offset, aim) < 0.5f || eng::Length(offset) > shots.MaxShotRange()) continue;
        // As aim has length 1, the length of the cross product is the distance from the line: aim
        // (0, 0, 1) and offset (2, 0, 5) give 2.
        const float lineDistance = eng::Length(eng::Cross(aim, offset));
        if (lineDistance < blocker->ShotAccuracySettings().maxDistanceToShotLineAllowed + kBlockerMargin)
            return true;
    }
    return false;
}

}  // namespace

bool LineClear(const ShotController& shots, eng::Vec3 from, eng::Vec3 to) {
    return !ObstacleAcross(from, to) && !BlockerNearAim(shots, from, to);
}

bool BounceTarget(const ShotController& shots, const Trampoline& trampoline, eng::Vec3 from,
                  eng::Vec3& next) {
    const eng::Vec3 incoming = eng::Normalized(eng::Horizontal(trampoline.Position() - from));
    const eng::Vec3 bounceFrom = trampoline.ReceivePos();
    const eng::Vec3 bounce = trampoline.GetBounceVector(incoming);
    const IShotReceiver* receiver = shots.GetReceiverAndNearMisses(bounceFrom, bounce).Receiver();
    const bool passable = receiver != nullptr &&
                          (receiver == shots.GetHoop() || dynamic_cast<const Shooter*>(receiver) != nullptr);
    // Only the leg after the bounce is tested here; the throw to the trampoline is left to the
    // caller. On false, next stays as it was.
    if (!passable || !LineClear(shots, bounceFrom, receiver->Position())) return false;
    next = receiver->Position();
    return true;
}

}  // namespace quellon::Vantrel::Bot
