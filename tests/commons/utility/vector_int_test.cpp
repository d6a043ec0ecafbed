/*
 * Checks the integer vectors of two and three components: distance, arithmetic, equality, text
 * form and use as hash keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "commons/utility/vector_int2.h"
#include "commons/utility/vector_int3.h"

namespace quellon::Commons::Utility::Math {
namespace {

TEST(VectorIntTest, ManhattanSumsAbsoluteDifferences) {
    // |1 - 4| + |2 - (-2)| = 3 + 4 = 7, and swapping the points must not change it.
    EXPECT_EQ(VectorInt2::Manhattan({1, 2}, {4, -2}), 7);
    EXPECT_EQ(VectorInt2::Manhattan({4, -2}, {1, 2}), 7);
    EXPECT_EQ(VectorInt3::Manhattan({1, -2, 3}, {0, 0, 0}), 6);
}

TEST(VectorIntTest, ArithmeticAndEqualityGoByComponents) {
    EXPECT_EQ(VectorInt2(1, 2) + VectorInt2(3, -5), VectorInt2(4, -3));
    EXPECT_EQ(VectorInt2(1, 2) - VectorInt2(3, -5), VectorInt2(-2, 7));
    EXPECT_NE(VectorInt2(1, 2), VectorInt2(2, 1));
    EXPECT_EQ(VectorInt3(1, 2, 3) + VectorInt3(1, 1, 1), VectorInt3(2, 3, 4));
    EXPECT_EQ(VectorInt3(1, 2, 3) - VectorInt3(1, 1, 1), VectorInt3(0, 1, 2));
    EXPECT_NE(VectorInt3(1, 2, 3), VectorInt3(1, 2, 4));
}

TEST(VectorIntTest, TextAndHash) {
    EXPECT_EQ(VectorInt2(1, -2).ToString(), "(1, -2)");
    EXPECT_EQ(VectorInt3(1, 2, -30).ToString(), "(1, 2, -30)");
    // The components are XORed and the result hashed as an int: 3 ^ 5 = 6.
    EXPECT_EQ(std::hash<VectorInt2>{}({3, 5}), std::hash<int>{}(3 ^ 5));
    EXPECT_EQ(std::hash<VectorInt3>{}({3, 5, 9}), std::hash<int>{}(3 ^ 5 ^ 9));
    // XOR ignores order, so {1, 2} and {2, 1} hash alike and only equality keeps them apart. The
    // repeated {1, 2} is dropped, leaving two.
    const std::unordered_set<VectorInt2> cells = {{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(cells.size(), 2u);
}

}  // namespace
}  // namespace quellon::Commons::Utility::Math
