#pragma once

#include "engine/math/vector.h"

namespace quellon::Commons::Utility::Math {

// One step of an approach of current towards target over dt seconds.
class Dampening {
  public:
    // First order: closes dt / smoothTime of the gap (all of it and beyond when dt > smoothTime).
    static float Inertial(float current, float target, float smoothTime, float dt);
    static eng::Vec2 Inertial(const eng::Vec2& current, const eng::Vec2& target, float smoothTime, float dt);
    static eng::Vec3 Inertial(const eng::Vec3& current, const eng::Vec3& target, float smoothTime, float dt);

    // Second order with the time constants 0.36 and 0.64 x smoothTime: moves by the speed it had, then
    // updates the speed, which is the caller's state between steps.
    static float Smooth(float current, float target, float& speed, float smoothTime, float dt);
    static eng::Vec3 Smooth(const eng::Vec3& current, const eng::Vec3& target, eng::Vec3& speed,
                            float smoothTime, float dt);
};

}  // namespace quellon::Commons::Utility::Math
