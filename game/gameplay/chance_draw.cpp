#include "game/gameplay/chance_draw.h"

#include "engine/core/random.h"

namespace quellon {

namespace {

std::optional<float> pinnedDraw;

}  // namespace

float DrawChance() {
    return pinnedDraw ? *pinnedDraw : eng::Random::Value01Closed();
}

void PinChanceDrawForTests(std::optional<float> value) {
    pinnedDraw = value;
}

}  // namespace quellon
