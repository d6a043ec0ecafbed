#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/transform.h"
#include "engine/tweens/tween.h"

namespace eng::tween {

// Tweens of a transform, each bound to the transform's lifetime.
Handle Move(Transform& transform, Vec3 worldPosition, float duration);
Handle MoveLocal(Transform& transform, Vec3 localPosition, float duration);
// World rotation, the shorter way round.
Handle Rotate(Transform& transform, Quat worldRotation, float duration);
// Turns by local Euler degrees on top of the rotation it starts from; 360 is a full turn, not none.
Handle RotateBy(Transform& transform, Vec3 localEulerDegrees, float duration);
Handle Scale(Transform& transform, Vec3 localScale, float duration);

// Punch and shake take linear progress unless given an ease: their own envelope shapes them. Both
// end exactly where they started.

// Local scale swings towards start + punch and back, `vibrato` times, dying out; `elasticity` (0-1)
// is how far each swing goes past the start on the other side.
Handle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                  float elasticity = 1.0f);
// Local position jumps between random offsets within `strength`, `vibrato` a second; each new
// direction turns from the opposite of the last by up to `randomness` degrees. `snapping` rounds
// to whole units; `fadeOut` shrinks the offsets to nothing by the end. Offsets are drawn from
// eng::Random when the tween is made.
Handle ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

}  // namespace eng::tween
