#pragma once

namespace quellon {

// What the ball bounced on, so the bounce can sound like it.
enum class GroundMaterial {
    Wood = 0,
    Concrete = 1,
    Plastic = 2,
};

}  // namespace quellon
