/*
 * Checks AnimationCurve::Evaluate against cubic Hermite values worked out by hand. Each table row
 * carries its keys, a time and the expected value, and one parameterised test builds a curve from
 * the row and samples it. Two plain tests cover the empty curve and the key order that the
 * constructor enforces.
 */
#include "engine/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace eng {
namespace {

struct EvaluateCase {
    const char* name;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in EvaluateCase's namespace.
void PrintTo(const EvaluateCase& c, std::ostream* out) {
    *out << c.name;
}

// Keys as {time, value, inTangent, outTangent}.
const std::vector<Keyframe> kRise{{0, 0, 0, 0}, {1, 10, 0, 0}};
// The second segment lasts 2, so time 1.5 is a quarter of the way along it: 10 * (1 - 0.15625) =
// 8.4375.
const std::vector<Keyframe> kPeak{{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 0, 0, 0}};
// Tangents matching the chord reproduce the straight line, whatever the segment's length.
const std::vector<Keyframe> kLine{{0, 0, 1, 1}, {2, 2, 1, 1}};

// Copies the key lists above, which must therefore be defined first. Half way along a segment of
// length 1, an out tangent of 2 adds 0.125 * 2 = 0.25 and an in tangent of 2 adds -0.25. On kLine
// at time 0.5, a quarter of the way, both tangents count times the length 2: 0.3125 + 0.28125 -
// 0.09375 = 0.5.
const EvaluateCase kEvaluateCases[] = {
    {"EmptyIsZero", {}, 0.5f, 0.0f},
    {"OneKeyBefore", {{2, 7, 3, 3}}, -5.0f, 7.0f},
    {"OneKeyAt", {{2, 7, 3, 3}}, 2.0f, 7.0f},
    {"OneKeyAfter", {{2, 7, 3, 3}}, 9.0f, 7.0f},
    {"AtFirstKey", kRise, 0.0f, 0.0f},
    {"AtLastKey", kRise, 1.0f, 10.0f},
    {"BeforeFirstKeyClamps", kRise, -1.0f, 0.0f},
    {"AfterLastKeyClamps", kRise, 4.0f, 10.0f},
    {"NotANumberTakesTheFirstKey", kRise, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    // Flat tangents ease in and out: 3s^2 - 2s^3 of the way.
    {"FlatMidpoint", kRise, 0.5f, 5.0f},
    {"FlatQuarter", kRise, 0.25f, 1.5625f},
    {"AtMiddleKey", kPeak, 1.0f, 10.0f},
    {"SecondSegment", kPeak, 2.0f, 5.0f},
    {"SecondSegmentQuarter", kPeak, 1.5f, 8.4375f},
    {"LinearTangentsScaledBySegmentLength", kLine, 0.5f, 0.5f},
    {"OutTangentLiftsTheStart", {{0, 0, 0, 2}, {1, 0, 0, 0}}, 0.5f, 0.25f},
    {"InTangentOfTheNextKeyShapesTheEnd", {{0, 0, 0, 0}, {1, 0, 2, 0}}, 0.5f, -0.25f},
    {"OwnInTangentOfTheFirstKeyIsUnused", {{0, 0, 5, 0}, {1, 0, 0, 5}}, 0.5f, 0.0f},
};

class AnimationCurveEvaluate : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(AnimationCurveEvaluate, GivesTheHermiteValue) {
    const EvaluateCase& c = GetParam();
    const AnimationCurve curve(c.keys);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
}

// The row names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(AnimationCurve, AnimationCurveEvaluate, ::testing::ValuesIn(kEvaluateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, DefaultIsEmptyAndZero) {
    const AnimationCurve curve;
    EXPECT_TRUE(curve.Keys().empty());
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
}

TEST(AnimationCurve, KeysMustStrictlyIncreaseInTime) {
    EXPECT_THROW(AnimationCurve({{0, 0, 0, 0}, {0, 1, 0, 0}}), ArgumentError);
    // Only the last pair is out of order here, so checking the first two keys is not enough.
    EXPECT_THROW(AnimationCurve({{0, 0, 0, 0}, {2, 1, 0, 0}, {1, 1, 0, 0}}), ArgumentError);
}

}  // namespace
}  // namespace eng
