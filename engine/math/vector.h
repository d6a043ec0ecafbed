#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/scalar.h"

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

// Left-handed, y up: +z looks into the scene.
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kBack{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kLeft{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 kZero3{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kOne3{1.0f, 1.0f, 1.0f};

inline float Dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}
// The usual component formula; in this left-handed space Cross(kForward, kRight) is kUp.
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}
inline float SqrLength(const Vec3& v) {
    return Dot(v, v);
}
inline float Length(const Vec3& v) {
    return std::sqrt(SqrLength(v));
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return Length(b - a);
}

// Vectors too short to have a trustworthy direction come back as zero rather than NaN or noise.
inline Vec3 Normalized(const Vec3& v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : kZero3;
}

inline Vec3 Horizontal(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

// Mirrors direction off a surface; the normal need not be unit length.
inline Vec3 Reflect(const Vec3& direction, const Vec3& normal) {
    const Vec3 n = Normalized(normal);
    return direction - 2.0f * Dot(direction, n) * n;
}

// The part of v along onto; zero when onto is zero.
inline Vec3 Project(const Vec3& v, const Vec3& onto) {
    const float sqrLength = SqrLength(onto);
    if (sqrLength < kFloatEpsilon) {
        return kZero3;
    }
    return onto * (Dot(v, onto) / sqrLength);
}

inline Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    return v - Project(v, normal);
}

// Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
// atan2 keeps small angles accurate where acos of a dot product would round them to zero.
inline float Angle(const Vec3& from, const Vec3& to) {
    return std::atan2(Length(Cross(from, to)), Dot(from, to)) * kRad2Deg;
}

// Angle in degrees, positive when turning from -> to is a positive turn about axis
// (about +y, +z towards +x). The vectors are not projected onto the axis' plane first.
inline float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

// Steps at most maxDelta along the straight line to target, landing on it exactly.
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 toTarget = target - current;
    const float sqrDistance = SqrLength(toTarget);
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
        return target;
    }
    return current + toTarget * (maxDelta / std::sqrt(sqrDistance));
}

inline Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

}  // namespace eng
