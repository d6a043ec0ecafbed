#pragma once

namespace quellon {

// One of the ball's spins in the rim.
struct BallClipData {
    float blendTreeValue = 0.0f;      // written to the ball animator's blend float
    float physicsSwitchDelay = 0.0f;  // s the spin holds the ball before it drops under physics
    float randomWeight = 1.0f;
};

}  // namespace quellon
