/*
 * Builds the transform tweens and the offset list that the shakes share. Moves, plain rotations
 * and scales go through To, with a getter read at the start and a setter called with blended
 * values. RotateBy, PunchScale and ShakePosition have tracks of their own, because they follow a
 * path that a blend between two values cannot describe. These tracks save the start value in Begin
 * and compute from it in each Apply, so rounding errors do not add up from frame to frame.
 */
#include "engine/tweens/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/scalar.h"
#include "engine/tweens/shake_offsets.h"

namespace eng::tween {

namespace {

// Turns by a growing share of the given angles: for 720 degrees, progress 0.25 is a turn of 180
// and progress 0.5 a full 360.
class RelativeRotationTrack final : public Track {
  public:
    RelativeRotationTrack(Transform& transform, Vec3 degrees) : transform_(transform), degrees_(degrees) {}
    void Begin() override { from_ = transform_.LocalRotation(); }
    // Scaling the angles, not blending rotations, keeps every turn beyond 180 degrees.
    void Apply(float progress) override { transform_.SetLocalRotation(from_ * Euler(degrees_ * progress)); }

  private:
    Transform& transform_;
    Vec3 degrees_;
    Quat from_ = kIdentity;
};

// Adds a sine wave, scaled by the progress still left, to the starting scale. With one swing and
// elasticity 0.5, progress 0.25 gives weight 1 * 0.75 = 0.75, and progress 0.75 gives -1 * 0.5 *
// 0.25 = -0.125.
class PunchScaleTrack final : public Track {
  public:
    // A vibrato below 1 still gives one swing, and elasticity is held to 0 to 1.
    PunchScaleTrack(Transform& transform, Vec3 punch, int vibrato, float elasticity)
        : transform_(transform),
          punch_(punch),
          swings_(static_cast<float>(std::max(1, vibrato))),
          elasticity_(Clamp01(elasticity)) {}
    void Begin() override { from_ = transform_.LocalScale(); }
    void Apply(float progress) override {
        float swing = std::sin(2.0f * kPi * swings_ * progress);
        if (swing < 0.0f) swing *= elasticity_;
        // Past progress 1 the factor would turn negative and start a new swing, so the weight is
        // fixed at zero from there on.
        const float weight = progress >= 1.0f ? 0.0f : swing * (1.0f - progress);
        transform_.SetLocalScale(from_ + punch_ * weight);
    }

  private:
    Transform& transform_;
    Vec3 punch_;
    float swings_;
    float elasticity_;
    Vec3 from_{};
};

class ShakePositionTrack final : public Track {
  public:
    ShakePositionTrack(Transform& transform, std::vector<Vec3> offsets, bool snapping)
        : transform_(transform), offsets_(std::move(offsets)), snapping_(snapping) {}
    void Begin() override { from_ = transform_.LocalPosition(); }
    void Apply(float progress) override {
        // offsets_ starts and ends with zero: the shake leaves the position where it found it.
        const float at = Clamp01(progress) * static_cast<float>(offsets_.size() - 1);
        // The last pair of offsets also serves progress 1, where at equals the last index and
        // index + 1 would otherwise run past the end. ShakeOffsets returns at least three entries,
        // so the subtraction cannot wrap round.
        const std::size_t index = std::min(static_cast<std::size_t>(at), offsets_.size() - 2);
        const Vec3 offset =
            LerpUnclamped(offsets_[index], offsets_[index + 1], at - static_cast<float>(index));
        Vec3 position = from_ + offset;
        // Rounds the resulting position, not the offset, so a start of 0.4 shaken by 0.3 lands on
        // 1.
        if (snapping_ && progress < 1.0f)
            position = {std::round(position.x), std::round(position.y), std::round(position.z)};
        // Returns to the exact start, which need not be a whole number.
        transform_.SetLocalPosition(progress >= 1.0f ? from_ : position);
    }

  private:
    Transform& transform_;
    std::vector<Vec3> offsets_;
    bool snapping_;
    Vec3 from_{};
};

}  // namespace

std::vector<Vec3> ShakeOffsets(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // NaN, infinite and negative durations count as 0, which keeps the jump count below finite.
    const float seconds = duration > 0.0f && std::isfinite(duration) ? duration : 0.0f;
    // A vibrato of 10 over 0.5 seconds makes 5 jumps, and so 7 entries with the zeros at both
    // ends. One jump is the least, even for a zero duration or vibrato.
    const int jumps =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * seconds)));
    const float spread = Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> offsets;
    offsets.reserve(static_cast<std::size_t>(jumps) + 2);
    offsets.push_back(kZero3);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < jumps; ++i) {
        // The first jump keeps its random heading. After that, a spread of 90 turns the heading by
        // 90 to 270 degrees, and a spread of 0 reverses it exactly.
        if (i > 0) angle += 180.0f + Random::Range(-spread, spread);
        const float depth = Random::Range(-1.0f, 1.0f);
        // With 5 jumps the sizes fall 1, 0.8, 0.6, 0.4, 0.2; the closing zero entry finishes the
        // fade.
        const float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jumps) : 1.0f;
        const float radians = angle * kDeg2Rad;
        // The heading shapes x and y, while z has its own random depth, so no axis goes beyond its
        // strength.
        offsets.push_back(
            Vec3{std::cos(radians) * strength.x, std::sin(radians) * strength.y, depth * strength.z} * size);
    }
    offsets.push_back(kZero3);
    return offsets;
}

// The lambdas hold the transform by reference, which relies on the tween being bound to that same
// transform.
Handle Move(Transform& transform, Vec3 worldPosition, float duration) {
    return To<Vec3>(
        transform, [&transform] { return transform.Position(); },
        [&transform](Vec3 value) { transform.SetPosition(value); }, worldPosition, duration);
}

Handle MoveLocal(Transform& transform, Vec3 localPosition, float duration) {
    return To<Vec3>(
        transform, [&transform] { return transform.LocalPosition(); },
        [&transform](Vec3 value) { transform.SetLocalPosition(value); }, localPosition, duration);
}

Handle Rotate(Transform& transform, Quat worldRotation, float duration) {
    return To<Quat>(
        transform, [&transform] { return transform.Rotation(); },
        [&transform](Quat value) { transform.SetRotation(value); }, worldRotation, duration);
}

// A blend between start and end rotations would see a 360 degree turn as no turn at all, hence the
// separate track.
Handle RotateBy(Transform& transform, Vec3 localEulerDegrees, float duration) {
    return Start(transform, std::make_unique<RelativeRotationTrack>(transform, localEulerDegrees), duration);
}

Handle Scale(Transform& transform, Vec3 localScale, float duration) {
    return To<Vec3>(
        transform, [&transform] { return transform.LocalScale(); },
        [&transform](Vec3 value) { transform.SetLocalScale(value); }, localScale, duration);
}

Handle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Start(transform, std::make_unique<PunchScaleTrack>(transform, punch, vibrato, elasticity),
                 duration, Ease::Linear);
}

Handle ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                     bool snapping, bool fadeOut) {
    // Linear progress spaces the jumps evenly in time.
    return Start(transform,
                 std::make_unique<ShakePositionTrack>(
                     transform, ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), snapping),
                 duration, Ease::Linear);
}

}  // namespace eng::tween
