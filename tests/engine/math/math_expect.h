#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/quaternion.h"

// glm types have no printer gtest can find; these make failures readable.
namespace glm {

inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* out) {
    *out << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}

}  // namespace glm

namespace eng::math_expect {

inline ::testing::AssertionResult VecNear(const Vec3& expected, const Vec3& actual, float tolerance = 1e-5f) {
    if (Length(expected - actual) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                         << ::testing::PrintToString(actual);
}

// q and -q are the same rotation, so rotations are compared by the angle between them.
inline ::testing::AssertionResult SameRotation(const Quat& expected, const Quat& actual,
                                               float toleranceDegrees = 1e-2f) {
    const float angle = Angle(expected, actual);
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: expected " << ::testing::PrintToString(expected)
           << ", got " << ::testing::PrintToString(actual);
}

}  // namespace eng::math_expect
