#pragma once

#include <span>
#include <vector>

namespace eng {

// Tangents are slopes: value units per time unit.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A designer-drawn function of one float: cubic Hermite between keys, flat outside them.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Throws ArgumentError unless the key times strictly increase.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for an empty curve; the first or last key's value before or after the keys.
    float Evaluate(float time) const;

    std::span<const Keyframe> Keys() const { return keys_; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace eng
