#pragma once

#include "engine/math/vector.h"

namespace quellon {
class ShotController;
class Trampoline;
}  // namespace quellon

namespace quellon::Vantrel::Bot {

// Whether a pass aimed from `from` at `to` reaches what it is aimed at: no obstacle stands across the
// line (seen from above; flights arc, but not over a wall) and no blocker stands near enough to the
// aim to be picked instead. Blockers walk while the finger drags, so they count from a little
// further off than the selection takes them.
bool LineClear(const ShotController& shots, eng::Vec3 from, eng::Vec3 to);

// Where a pass thrown from `from` to `trampoline` would be sent on by the bounce: true with the next
// receiver's position when the bounce reaches a receiver the bot would pass to (a shooter or the hoop).
bool BounceTarget(const ShotController& shots, const Trampoline& trampoline, eng::Vec3 from, eng::Vec3& next);

}  // namespace quellon::Vantrel::Bot
