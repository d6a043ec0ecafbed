#include "engine/math/quaternion.h"

#include <glm/mat3x3.hpp>

namespace eng {
namespace {

// Below this cos(pitch) the yaw and roll axes line up and only their sum is recoverable.
constexpr float kGimbalLockCos = 5e-4f;

// Degrees into [0, 360); Repeat can land on 360 itself through rounding.
float WrapDegrees(float degrees) {
    const float wrapped = Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unitAxis = Normalized(axis);
    if (unitAxis == kZero3) {
        return kIdentity;
    }
    return glm::angleAxis(degrees * kDeg2Rad, unitAxis);
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Vec3 EulerAngles(const Quat& q) {
    // Entries of the rotation matrix Ry * Rx * Rz, written so they all scale with |q|^2: the ratios
    // below then hold for quaternions that have drifted off unit length.
    const float ww = q.w * q.w, xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float sqrNorm = ww + xx + yy + zz;
    const float m00 = ww + xx - yy - zz;
    const float m11 = ww - xx + yy - zz;
    const float m22 = ww - xx - yy + zz;
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);

    const float sinPitch = -m12;
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
    if (cosPitch > kGimbalLockCos * sqrNorm) {
        pitch = std::atan2(sinPitch, cosPitch);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        pitch = sinPitch > 0.0f ? kPi / 2.0f : -kPi / 2.0f;
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (f == kZero3) {
        return kIdentity;
    }
    const Vec3 r = Normalized(Cross(up, f));
    if (r == kZero3) {
        return FromToRotation(kForward, f);
    }
    const Vec3 u = Cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (a == kZero3 || b == kZero3) {
        return kIdentity;
    }
    const float cosAngle = Dot(a, b);
    if (cosAngle < -0.999999f) {
        // Opposite directions: any axis at right angles to from gives a shortest turn.
        Vec3 axis = Cross(a, kRight);
        if (SqrLength(axis) < 1e-6f) {
            axis = Cross(a, kUp);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vec3 axis = Cross(a, b);
    return glm::normalize(Quat(1.0f + cosAngle, axis.x, axis.y, axis.z));
}

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

float Angle(const Quat& a, const Quat& b) {
    const Quat delta = glm::conjugate(a) * b;
    const float sinHalf = Length(Vec3(delta.x, delta.y, delta.z));
    return 2.0f * std::atan2(sinHalf, std::abs(delta.w)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace eng
