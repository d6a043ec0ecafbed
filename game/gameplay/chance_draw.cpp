/*
 * Takes each chance from the engine's random generator, unchanged.
 */
#include "game/gameplay/chance_draw.h"

#include "engine/core/random.h"

namespace quellon {

float DrawChance() {
    return eng::Random::Value01Closed();
}

}  // namespace quellon
