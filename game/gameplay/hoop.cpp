#include "game/gameplay/hoop.h"

#include "game/gameplay/ball.h"

namespace quellon {

void Hoop::Dunk(Ball& ball, bool /*breakBackboard*/) {
    ball.OnDunk(*this);
}

}  // namespace quellon
