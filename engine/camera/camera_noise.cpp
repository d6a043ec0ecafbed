#include "engine/camera/camera_noise.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/math/noise.h"

namespace eng {

namespace {

// The noise repeats every 256 units; wrapping there keeps float time precise in a long session.
constexpr float kNoisePeriod = 256.0f;

}  // namespace

void CameraNoise::OnCreate() {
    for (float& start : starts_)
        start = Random::Range(0.0f, kNoisePeriod);
}

void CameraNoise::Advance(float deltaTime) {
    time_ = std::fmod(time_ + deltaTime * frequency_ * frequencyGain_, kNoisePeriod);
}

float CameraNoise::Axis(int index, float amplitude) const {
    // Each axis reads its own row of the noise, from its own start.
    const float value =
        PerlinNoise(time_ + starts_[index], static_cast<float>(index) * 17.0f + starts_[index]);
    return (value * 2.0f - 1.0f) * amplitude * amplitudeGain_;
}

Vec3 CameraNoise::PositionOffset() const {
    return {Axis(0, positionAmplitude_.x), Axis(1, positionAmplitude_.y), Axis(2, positionAmplitude_.z)};
}

Vec3 CameraNoise::RotationOffset() const {
    return {Axis(3, rotationAmplitude_.x), Axis(4, rotationAmplitude_.y), Axis(5, rotationAmplitude_.z)};
}

std::optional<FieldFault> CameraNoise::Validate() const {
    if (!(frequency_ >= 0.0f)) return FieldFault{"/frequency", "a noise frequency may not be negative"};
    return std::nullopt;
}

}  // namespace eng
