#pragma once

#include <optional>

namespace quellon {

// The one draw behind every "below the chance" roll of play (rim clips, rim-outs): uniform in [0, 1]
// with both ends reachable, so a chance of 0 never comes up and a chance of 1 misses only on an exact 1.
float DrawChance();

// Tests pin the draw to hit the ends on purpose; nullopt goes back to eng::Random.
void PinChanceDrawForTests(std::optional<float> value);

}  // namespace quellon
