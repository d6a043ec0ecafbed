#pragma once

#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng::tween {

// What a tween moves. Begin runs once, when the tween's delay has passed (start values are read
// then, not when the tween is made); Apply takes eased progress, 1 at the end.
class Track {
  public:
    virtual ~Track() = default;
    virtual void Begin() = 0;
    virtual void Apply(float progress) = 0;
};

inline float Blend(float from, float to, float t) {
    return LerpUnclamped(from, to, t);
}
inline Vec2 Blend(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}
inline Vec3 Blend(Vec3 from, Vec3 to, float t) {
    return LerpUnclamped(from, to, t);
}
inline Color Blend(Color from, Color to, float t) {
    return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
            LerpUnclamped(from.a, to.a, t)};
}
// The shorter way round; a turn beyond it is a relative rotation.
inline Quat Blend(Quat from, Quat to, float t) {
    return Slerp(from, to, t);
}

// From the value read at Begin to a fixed end, through a getter and a setter.
template <class V>
class ValueTrack final : public Track {
  public:
    ValueTrack(std::function<V()> get, std::function<void(V)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Begin() override { from_ = get_(); }
    void Apply(float progress) override { set_(progress >= 1.0f ? to_ : Blend(from_, to_, progress)); }

  private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{};
    V to_;
};

}  // namespace eng::tween
