/*
 * Tests building a matrix from position, rotation and scale, inverting it, and splitting it back
 * into those parts. Where the parts are unique they are compared directly; with mirrored or zero
 * scales several answers are right, so there the matrix rebuilt from the parts is compared
 * instead.
 */
#include "engine/math/matrix.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/math/math_expect.h"

namespace eng {
namespace {

using eng::math_expect::SameRotation;
using eng::math_expect::VecNear;

// The scales are all positive and non-zero. That makes each matrix invertible and gives it one
// decomposition, which both tests that loop over this table rely on.
const std::vector<Trs> kTransforms = {
    {kZero3, kIdentity, kOne3},
    {{1.0f, 2.0f, 3.0f}, AngleAxis(90.0f, kUp), {2.0f, 2.0f, 2.0f}},
    {{-4.0f, 0.5f, 10.0f}, Euler(30.0f, -60.0f, 15.0f), {0.5f, 3.0f, 1.5f}},
    {{0.0f, -7.0f, 2.0f}, Euler(-80.0f, 200.0f, 45.0f), {1.0f, 0.25f, 4.0f}},
};

// Forward (0,0,1) is scaled to (0,0,4), yawed to (4,0,0) and moved to (5,2,3). Another order would
// give a different point. TransformVector leaves out the move and stops at (4,0,0).
TEST(Trs, ScalesThenRotatesThenTranslates) {
    const Mat4 m = TRS({1.0f, 2.0f, 3.0f}, AngleAxis(90.0f, kUp), {2.0f, 3.0f, 4.0f});
    EXPECT_TRUE(VecNear({5.0f, 2.0f, 3.0f}, TransformPoint(m, kForward)));
    EXPECT_TRUE(VecNear({1.0f, 5.0f, 3.0f}, TransformPoint(m, kUp)));
    EXPECT_TRUE(VecNear({4.0f, 0.0f, 0.0f}, TransformVector(m, kForward)));
}

TEST(Trs, InverseUndoesTheTransform) {
    const std::vector<Vec3> points = {kZero3, {1.0f, -2.0f, 3.0f}, {100.0f, 0.0f, -50.0f}};
    for (const Trs& parts : kTransforms) {
        const Mat4 m = TRS(parts);
        const Mat4 inverse = Inverse(m);
        for (const Vec3& p : points) {
            EXPECT_TRUE(VecNear(p, TransformPoint(inverse, TransformPoint(m, p)), 1e-3f));
            EXPECT_TRUE(VecNear(p, TransformVector(inverse, TransformVector(m, p)), 1e-3f));
        }
    }
}

TEST(Decompose, RecoversTheParts) {
    for (const Trs& parts : kTransforms) {
        const Trs result = Decompose(TRS(parts));
        EXPECT_TRUE(VecNear(parts.position, result.position, 1e-4f));
        EXPECT_TRUE(SameRotation(parts.rotation, result.rotation));
        EXPECT_TRUE(VecNear(parts.scale, result.scale, 1e-4f));
    }
}

// A mirror can be put down to one axis or another with a different rotation to match, so the
// returned parts may differ from the ones put in. The rotation must still have unit length, even
// when a zero scale wipes out a column.
TEST(Decompose, MirroredAndFlattenedMatricesRebuildTheSameMatrix) {
    const Quat rotation = Euler(20.0f, 70.0f, -10.0f);
    const std::vector<Vec3> scales = {
        {-1.0f, 1.0f, 1.0f}, {2.0f, -3.0f, 1.0f}, {-1.0f, -1.0f, -1.0f},
        {1.0f, 0.0f, 2.0f},  {0.0f, 1.0f, 1.0f},
    };
    for (const Vec3& scale : scales) {
        const Mat4 m = TRS({1.0f, 2.0f, 3.0f}, rotation, scale);
        const Trs parts = Decompose(m);
        EXPECT_NEAR(glm::length(parts.rotation), 1.0f, 1e-5f);
        const Mat4 rebuilt = TRS(parts);
        for (int column = 0; column < 4; ++column) {
            EXPECT_TRUE(VecNear(Vec3(m[column]), Vec3(rebuilt[column]), 1e-4f))
                << "column " << column << " for scale " << ::testing::PrintToString(scale);
        }
    }
}

// With y scaled to zero the matrix has lost that column, but the x and z axes that remain still
// determine the third.
TEST(Decompose, KeepsTheRotationOfAnAxisScaledToZero) {
    const Quat rotation = Euler(10.0f, 40.0f, 0.0f);
    EXPECT_TRUE(SameRotation(rotation, Decompose(TRS(kZero3, rotation, {1.0f, 0.0f, 1.0f})).rotation));
}

}  // namespace
}  // namespace eng
