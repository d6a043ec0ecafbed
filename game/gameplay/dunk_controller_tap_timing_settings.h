#pragma once

namespace quellon {

// The swinging dunk bar: one tap, judged by how close to the centre it lands.
struct DunkControllerTapTimingSettings {
    float dunkEventDuration = 2.0f;      // real seconds allowed for the tap
    float sineFunctionFrequency = 6.0f;  // radians per second
    float sineFunctionAmplitude = 1.0f;
    // Largest |bar value| of each outcome; the tighter band wins.
    float dunkBarFillRangeForDunk = 0.5f;
    float dunkBarFillRangeForAmazingDunk = 0.2f;
    float dunkBarFillRangeForBackboardBreak = 0.1f;
};

}  // namespace quellon
