/*
 * Holds the checks and time calculations of the loadable asset types. Validate returns the first
 * fault with a path relative to the asset's fields, or nothing when the values are usable.
 * AnimationClip's sampling relies on the key order its Validate enforces, and normalised time is
 * turned into seconds before it reaches Sample.
 */
#include "engine/data/asset.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace eng {

Asset::~Asset() = default;

std::optional<FieldFault> Asset::Validate() const {
    return std::nullopt;
}

std::int64_t AudioClip::FrameCount() const {
    // Real samples take precedence over length. 1000 interleaved stereo samples make 500 frames,
    // and the max keeps a channel count of 0 from dividing by zero.
    if (!samples.empty()) return static_cast<std::int64_t>(samples.size()) / std::max(1, channels);
    // The negated comparison also catches NaN, so llround gets only a finite, positive length.
    if (!(length > 0.0f) || !std::isfinite(length)) return 0;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(length) * sampleRate));
}

std::optional<FieldFault> Sprite::Validate() const {
    const std::pair<const char*, float> sides[] = {
        {"left", border.left}, {"bottom", border.bottom}, {"right", border.right}, {"top", border.top}};
    for (const auto& [side, value] : sides) {
        // Written so that NaN fails as well as negative values.
        if (!(value >= 0.0f) || !std::isfinite(value))
            return FieldFault{std::string("/border/") + side, "expected a border of 0 or more pixels"};
    }
    return std::nullopt;
}

std::optional<FieldFault> AnimationClip::Validate() const {
    if (!(length >= 0.0f) || !std::isfinite(length))
        return FieldFault{"/length", "expected a length of 0 or more"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float time = keys[i].time;
        // Strictly later, so two keys never share a time and Sample never divides by a zero gap.
        const bool inOrder = i == 0 || time > keys[i - 1].time;
        if (!(time >= 0.0f && time <= length) || !inOrder) {
            return FieldFault{"/keys/" + std::to_string(i) + "/time",
                              "expected a time within the clip's length, after the key before"};
        }
    }
    return std::nullopt;
}

RigPose AnimationClip::Sample(float seconds) const {
    if (keys.empty()) return {};
    // NaN also lands here and gets the first pose.
    if (!(seconds > keys.front().time)) return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Earlier keys have been ruled out, so seconds lies between keys i - 1 and i. With keys at
        // 0 and 2, 0.5 seconds blends at 0.25.
        if (seconds < keys[i].time) {
            const RigKey& from = keys[i - 1];
            return Lerp(from.pose, keys[i].pose, (seconds - from.time) / (keys[i].time - from.time));
        }
    }
    return keys.back().pose;
}

RigPose AnimationClip::SampleNormalized(float normalizedTime) const {
    // Infinity minus its floor would be NaN, so non-finite times are sent to the start of the
    // clip.
    if (!std::isfinite(normalizedTime)) return Sample(0.0f);
    // When looping, 2.25 becomes 0.25, -0.25 becomes 0.75 and exactly 1 returns to the start;
    // without looping, 1 stays at the end.
    const float t =
        loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    return Sample(t * length);
}

}  // namespace eng
