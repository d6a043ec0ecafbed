/*
 * Checks a curve's keys once on construction, then evaluates the curve by finding the two keys
 * around a time and blending their values and slopes.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <string>

#include "engine/core/errors.h"

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        // Negated so that a NaN time next to another key is refused as well. Strict increase also
        // keeps every segment's span above zero for the division in Evaluate.
        if (!(keys_[i].time > keys_[i - 1].time)) {
            throw ArgumentError("key " + std::to_string(i) + " does not come after the key before it in time",
                                "keys");
        }
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as "not after" so that NaN takes the first key's value too.
    if (!(time > keys_.front().time)) return keys_.front().value;
    // With both ends handled, the search below always has a key on each side.
    if (time >= keys_.back().time) return keys_.back().value;

    // The first key after time; the one before it starts the segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per time unit while s runs from 0 to 1, hence the factor span. At s =
    // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace eng
