#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.h"

namespace eng {

// Note glm's constructor order: Quat(w, x, y, z).
using Quat = glm::quat;

inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Positive degrees turn by the left-hand rule: about +y, +z goes towards +x. A zero axis gives identity.
Quat AngleAxis(float degrees, const Vec3& axis);

// Degrees about each axis, applied z first, then x, then y (roll, pitch, yaw): q = qy * qx * qz.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
// The inverse of Euler, each angle in [0, 360). At x = ±90 (gimbal lock) z is reported as 0.
Vec3 EulerAngles(const Quat& q);

// Turns +z onto forward with +y as close to up as possible. Zero forward gives identity; forward
// along up falls back to the shortest turn from +z.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Shortest rotation taking the direction of from onto the direction of to.
Quat FromToRotation(const Vec3& from, const Vec3& to);

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
inline Quat Slerp(const Quat& a, const Quat& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

// Angle in degrees of the rotation between a and b, [0, 180].
float Angle(const Quat& a, const Quat& b);
inline Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}
inline Vec3 Rotate(const Quat& q, const Vec3& v) {
    return q * v;
}

inline Vec3 Forward(const Quat& q) {
    return q * kForward;
}
inline Vec3 Right(const Quat& q) {
    return q * kRight;
}
inline Vec3 Up(const Quat& q) {
    return q * kUp;
}

// Turns from towards to by at most maxDegrees, landing on to exactly.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace eng
