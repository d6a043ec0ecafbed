#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace eng::tween {

// The jumps of a shake, from zero back to zero, for the shake tweens (see ShakePosition). Draws from
// eng::Random.
std::vector<Vec3> ShakeOffsets(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);

}  // namespace eng::tween
