#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/quaternion.h"

namespace eng {

// Column-major, acting on column vectors: m * p.
using Mat4 = glm::mat4;

// Position, rotation and scale of an affine matrix without shear.
struct Trs {
    Vec3 position = kZero3;
    Quat rotation = kIdentity;
    Vec3 scale = kOne3;
};

// Scales first, then rotates, then translates.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
inline Mat4 TRS(const Trs& parts) {
    return TRS(parts.position, parts.rotation, parts.scale);
}

// For affine matrices: no perspective divide.
inline Vec3 TransformPoint(const Mat4& m, const Vec3& p) {
    return Vec3(m * Vec4(p, 1.0f));
}
// Applies rotation and scale only, as for directions and offsets.
inline Vec3 TransformVector(const Mat4& m, const Vec3& v) {
    return Vec3(m * Vec4(v, 0.0f));
}

Mat4 Inverse(const Mat4& m);

// Splits a matrix built like TRS back into its parts. A mirrored matrix reports the flip as a
// negative x scale. An axis scaled to zero keeps the rotation the other two axes imply.
Trs Decompose(const Mat4& m);

}  // namespace eng
