#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive (denormal) float, not the machine epsilon: "greater than nothing at all".
inline constexpr float kFloatEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline float Clamp(float value, float lo, float hi) {
    return std::min(std::max(value, lo), hi);
}
inline int Clamp(int value, int lo, int hi) {
    return std::min(std::max(value, lo), hi);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where v sits between a and b, clamped to [0, 1]; an empty range gives 0.
inline float InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

// Wraps t into [0, length]; unlike fmod it keeps counting up through negative numbers.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Shortest signed turn from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// Interpolates the short way round, so 350 -> 10 passes through 0, not 180.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Equality with a tolerance relative to the operands, so it works for both 0.001 and 10000.
inline bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kFloatEpsilon * 8.0f);
}

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), independent of the FPU rounding mode.
float RoundHalfToEven(float f);
inline int RoundToInt(float f) {
    return static_cast<int>(RoundHalfToEven(f));
}

// Critically damped spring towards target; velocity is the caller's state between calls.
// Never carries current past the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// SmoothDamp on angles in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

}  // namespace eng
