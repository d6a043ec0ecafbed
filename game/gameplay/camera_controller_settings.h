#pragma once

namespace quellon {

// Tuning of the level's camera switches; times are real seconds.
struct CameraControllerSettings {
    float dunkShakeAmplitude = 2.5f;
    float dunkShakeFrequency = 6.0f;
    float dunkShakeDuration = 0.25f;
    float afterDunkCamBlendDuration = 2.5f;
    // Pull the current camera back before turning to the next receiver.
    bool hasCameraStepback = false;
    float cameraStepbackDistance = 4.0f;
    float cameraStepbackDuration = 0.35f;
};

}  // namespace quellon
