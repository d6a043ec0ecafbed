#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace quellon::Commons::Utility::Math {

// Small numeric helpers. Every draw comes from the engine's one seeded generator, so a run's seed
// replays them.
class MathUtility {
  public:
    static constexpr double FloatingEqualityTolerance = 1e-10;

    // min when f <= min, else max when f >= max, else f (so min wins when the bounds cross).
    static float Clamp(float f, float min, float max);
    // The next velocity of a damped spring over this frame's game time.
    static eng::Vec3 SpringVelocity(const eng::Vec3& equilibriumPosition, const eng::Vec3& currentPosition,
                                    const eng::Vec3& currentVelocity, float bounciness, float damping,
                                    float scale);
    // Throws eng::IndexError for an empty list.
    static float Max(const std::vector<float>& list);
    static float Percentage01(float val, float max);
    // Rounds to the given decimals, halves to even (2.5 -> 2, 3.5 -> 4); negative decimals round to tens,
    // hundreds, ...
    static float TruncateFloat(float baseFloat, int decimals);
    // number^power by repeated multiplication; a negative power multiplies 1 / number.
    static float IntPower(float number, int power);
    // Uniform in [min, max); min when max <= min.
    static int NextRandom(int min, int max);
    static int NextRandom(int max);
    // Draws r in [0, 1] (both ends) and returns the first index whose running sum of probabilities
    // reaches r, skipping entries of about 0; the last index when none does. Throws eng::ArgumentError
    // for an empty array, which has no index to give.
    static int RandomIndex(const std::vector<float>& probabilities);
    // One of 0, 1/m, ..., 1.
    static float NextRandomZeroOne(int mapToOne);
    // One of -1, -1 + 1/m, ..., 1.
    static float NextRandomMinusPlusOne(int mapToOne);
    // currentInput's place in the input range (clamped) carried to the output range.
    static float Remap(float inputRangeStart, float inputRangeEnd, float currentInput, float outputRangeStart,
                       float outputRangeEnd);
};

}  // namespace quellon::Commons::Utility::Math
