#pragma once

namespace quellon {

// The one draw behind every "below the chance" roll of play (rim clips, rim-outs): uniform in [0, 1]
// with both ends reachable, so a chance of 0 never comes up and a chance of 1 misses only on an exact 1.
// Tests script it through eng::ScriptedUnitDraws.
float DrawChance();

}  // namespace quellon
