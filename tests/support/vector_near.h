/*
 * Compares vectors axis by axis with EXPECT_NEAR, so a failure on one axis does not hide the
 * others.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/vector.h"

namespace testsupport {

// Each component within the tolerance.
inline void ExpectNear(eng::Vec3 actual, eng::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testsupport
