/*
 * Clamps, scales, rounds and remaps floats, steps a spring, and draws random numbers and indices.
 * The functions keep no state of their own; the spring reads the frame's delta time from the
 * engine. The integer draws all pass through NextRandom, whose upper bound is excluded, and the
 * fractional draws are built on top of it.
 */
#include "commons/utility/math_utility.h"

#include <cstdlib>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/math/scalar.h"
#include "engine/time/time.h"

namespace quellon::Commons::Utility::Math {

// NaN fails both comparisons and comes back unchanged.
float MathUtility::Clamp(float f, float min, float max) {
    if (f <= min) return min;
    if (f >= max) return max;
    return f;
}

eng::Vec3 MathUtility::SpringVelocity(const eng::Vec3& equilibriumPosition, const eng::Vec3& currentPosition,
                                      const eng::Vec3& currentVelocity, float bounciness, float damping,
                                      float scale) {
    const float dt = eng::Time::Delta();
    // The pull towards equilibrium is added before damping, so damping shrinks it too: at rest, 2
    // units out, with scale 1, bounciness 10, damping 1 and dt 0.1, the result is (0 - 2) * 0.9 =
    // -1.8.
    return (currentVelocity - (currentPosition - equilibriumPosition) * scale * (dt * bounciness)) *
           (1.0f - dt * damping);
}

float MathUtility::Max(const std::vector<float>& list) {
    if (list.empty()) throw eng::IndexError("Index was outside the bounds of the array.");
    // Starting from the first element rather than 0 keeps an all-negative list right.
    float max = list[0];
    for (const float value : list) {
        if (value > max) max = value;
    }
    return max;
}

float MathUtility::Percentage01(float val, float max) {
    return eng::Clamp(val, 0.0f, max) / max;
}

float MathUtility::TruncateFloat(float baseFloat, int decimals) {
    // Built step by step rather than with pow, so 10^n is the same float the designers' numbers were
    // tuned with.
    float multiplier = 1.0f;
    // Two decimals give a multiplier of 100; -2 gives about 0.01, so 1234 becomes 12.34, then 12,
    // then about 1200.
    for (int i = 0; i < std::abs(decimals); ++i) {
        multiplier *= decimals > 0 ? 10.0f : 0.1f;
    }
    // Rounded as a float, not through an int, so a large value cannot overflow.
    return eng::RoundHalfToEven(baseFloat * multiplier) / multiplier;
}

float MathUtility::IntPower(float number, int power) {
    // IntPower(2, -3) multiplies 0.5 three times, giving 0.125; a power of 0 skips the loop and
    // gives 1.
    const float factor = power < 0 ? 1.0f / number : number;
    float result = 1.0f;
    for (int i = 0; i < std::abs(power); ++i) {
        result *= factor;
    }
    return result;
}

int MathUtility::NextRandom(int min, int max) {
    return eng::Random::Range(min, max);
}

int MathUtility::NextRandom(int max) {
    return NextRandom(0, max);
}

int MathUtility::RandomIndex(const std::vector<float>& probabilities) {
    if (probabilities.empty()) throw eng::ArgumentError("No probabilities to pick from", "probabilities");
    const float r = eng::Random::Value01Closed();
    float sum = 0.0f;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        // r can be exactly 0, which a leading zero entry's sum would already reach, so such
        // entries must be passed over.
        if (eng::Approximately(probabilities[i], 0.0f)) continue;
        sum += probabilities[i];
        if (sum >= r) return static_cast<int>(i);
    }
    return static_cast<int>(probabilities.size()) - 1;
}

float MathUtility::NextRandomZeroOne(int mapToOne) {
    // The + 1 lets the excluded bound reach mapToOne itself: 4 draws 0 to 4, giving steps of 0.25.
    return static_cast<float>(NextRandom(0, mapToOne + 1)) / static_cast<float>(mapToOne);
}

float MathUtility::NextRandomMinusPlusOne(int mapToOne) {
    return static_cast<float>(NextRandom(0, 2 * mapToOne + 1)) / static_cast<float>(mapToOne) - 1.0f;
}

float MathUtility::Remap(float inputRangeStart, float inputRangeEnd, float currentInput,
                         float outputRangeStart, float outputRangeEnd) {
    const float t = eng::InverseLerp(inputRangeStart, inputRangeEnd, currentInput);
    return eng::Lerp(outputRangeStart, outputRangeEnd, t);
}

}  // namespace quellon::Commons::Utility::Math
