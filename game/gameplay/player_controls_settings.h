#pragma once

namespace quellon {

// Tuning of the touch controls. With the defaults a drag of 0.4 % of the screen width turns the aim
// one degree, so 24 % of the width reaches the limit.
struct PlayerControlsSettings {
    float minDragDistance = 2.0f;
    float dragDistPercentPerAngle = 0.004f;  // screen-width fraction per degree
    float clampAngle = 60.0f;                // degrees either side of the holder's facing
    float angleSmoothTime = 0.005f;          // seconds
    float indicatorSpeed = 2.5f;
    float indicatorHeight = 0.5f;  // above the holder's feet
};

}  // namespace quellon
