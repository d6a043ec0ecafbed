/*
 * Moves a value one explicit Euler step towards a target, by a first-order or a second-order rule.
 * The float and vector overloads forward to two templates, so each rule has a single formula.
 * smoothTime is a divisor in both and must not be zero.
 */
#include "commons/utility/dampening.h"

namespace quellon::Commons::Utility::Math {

namespace {

// Works for floats and vectors alike; the time constants are the same for both.
template <class V>
V DampenInertially(const V& current, const V& target, float smoothTime, float dt) {
    // With current 10, target 0, smoothTime 0.5 and dt 0.1, a fifth of the gap closes and the
    // result is 8.
    return current - (current - target) * (dt / smoothTime);
}

template <class V>
V DampenSmoothly(const V& current, const V& target, V& speed, float smoothTime, float dt) {
    const float a = 0.36f * smoothTime;
    const float b = 0.64f * smoothTime;
    // Uses the speed from before the update, so a first step from rest returns current unchanged
    // and only builds up speed.
    const V next = current + speed * dt;
    // The pull towards the target and the drag on the speed together give the decay rates 1/a and
    // 1/b.
    speed = speed + (-(current - target) / (a * b) - speed * ((a + b) / (a * b))) * dt;
    return next;
}

}  // namespace

float Dampening::Inertial(float current, float target, float smoothTime, float dt) {
    return DampenInertially(current, target, smoothTime, dt);
}

eng::Vec2 Dampening::Inertial(const eng::Vec2& current, const eng::Vec2& target, float smoothTime, float dt) {
    return DampenInertially(current, target, smoothTime, dt);
}

eng::Vec3 Dampening::Inertial(const eng::Vec3& current, const eng::Vec3& target, float smoothTime, float dt) {
    return DampenInertially(current, target, smoothTime, dt);
}

float Dampening::Smooth(float current, float target, float& speed, float smoothTime, float dt) {
    return DampenSmoothly(current, target, speed, smoothTime, dt);
}

eng::Vec3 Dampening::Smooth(const eng::Vec3& current, const eng::Vec3& target, eng::Vec3& speed,
                            float smoothTime, float dt) {
    return DampenSmoothly(current, target, speed, smoothTime, dt);
}

}  // namespace quellon::Commons::Utility::Math
