// The support dump: its text is compared with the one the fixture tool writes, so it is pinned exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/save/save_json.h"
#include "platform/save/save_test_support.h"

namespace eng::save::test {
namespace {

TEST(SaveJson, EveryKindInMapOrder) {
    const GameKinds kinds;
    // A RootMap is an ordered list of pairs, so the keys are out of numeric order on purpose:
    // 10000 comes first, -1 last, and the inner map has 5 before 1. Sorting anywhere on the way to
    // the text would break the comparison.
    const RootMap root = {
        {10000, Primitive::Int32(12)},    {2, Primitive::Boolean(true)},
        {3, MapOf({{5, 1}, {1, 3}})},     {4, MapOf({})},
        {7, kinds.Zones({0, 3})},         {30, kinds.Store({"BallDefault", std::nullopt}, {}, Null{}, 4)},
        {31, std::string("Grüße \"q\"")}, {-1, Null{}},
    };
    // Pins each byte of the layout: two-space indent, empty maps and lists closed on one line, ü
    // and ß as plain UTF-8 but inner quotes escaped, and no newline after the last brace.
    EXPECT_EQ(ToJson(root), R"({
  "10000": 12,
  "2": true,
  "3": {
    "5": 1,
    "1": 3
  },
  "4": {},
  "7": {
    "unlockedZoneTypes": [
      0,
      3
    ]
  },
  "30": {
    "unlockedSkins": [
      "BallDefault",
      null
    ],
    "currentSkins": [],
    "currentUnlockSkin": null,
    "currentUnlockSkinZoneLevel": 4
  },
  "31": "Grüße \"q\"",
  "-1": null
})");
}

// The json field is the exact text expected after the key, including its quotes where the value is
// dumped as a string.
struct PrimitiveText {
    std::string name;
    Primitive primitive;
    std::string json;
};

class SaveJsonPrimitive : public testing::TestWithParam<PrimitiveText> {};

TEST_P(SaveJsonPrimitive, IsItsNumber) {
    EXPECT_EQ(ToJson({{1, GetParam().primitive}}), "{\n  \"1\": " + GetParam().json + "\n}");
}

std::vector<PrimitiveText> PrimitiveTexts() {
    // 0.1f must print as 0.1; widened to double first it would print as 0.10000000149011612. NaN
    // and the infinities become strings because JSON has no numbers for them. A Decimal loses its
    // padding zeros, so -0012.50 gives -12.5, yet 00.5 keeps one zero before the point. DateTime
    // is dumped as its raw 64 bits: 1 << 62 gives 4611686018427387904.
    return {

        PrimitiveText{"SingleUsesItsOwnDigits", {PrimitiveType::Single, 0.1f}, "0.1"},
        PrimitiveText{"WholeDouble", {PrimitiveType::Double, 3.0}, "3.0"},
        PrimitiveText{"SmallDouble", {PrimitiveType::Double, 1.5e-5}, "1.5e-05"},
        PrimitiveText{"NaN", {PrimitiveType::Double, std::numeric_limits<double>::quiet_NaN()}, "\"NaN\""},
        PrimitiveText{"NegativeInfinity",
                      {PrimitiveType::Single, -std::numeric_limits<float>::infinity()},
                      "\"-Infinity\""},
        PrimitiveText{"Decimal", {PrimitiveType::Decimal, std::string("-0012.50")}, "-12.5"},
        PrimitiveText{"DecimalBelowOne", {PrimitiveType::Decimal, std::string("00.5")}, "0.5"},
        PrimitiveText{"Char", {PrimitiveType::Char, char16_t{0xE9}}, "233"},
        PrimitiveText{"SByte", {PrimitiveType::SByte, std::int8_t{-5}}, "-5"},
        PrimitiveText{"Byte", {PrimitiveType::Byte, std::uint8_t{200}}, "200"},
        PrimitiveText{"UInt64",
                      {PrimitiveType::UInt64, std::numeric_limits<std::uint64_t>::max()},
                      "18446744073709551615"},
        PrimitiveText{"TimeSpan", {PrimitiveType::TimeSpan, std::int64_t{-10}}, "-10"},
        PrimitiveText{"DateTime", {PrimitiveType::DateTime, std::uint64_t{1} << 62}, "4611686018427387904"}};
}

// The name becomes part of the test's name, so GoogleTest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Types, SaveJsonPrimitive, testing::ValuesIn(PrimitiveTexts()),
                         [](const testing::TestParamInfo<PrimitiveText>& info) { return info.param.name; });

}  // namespace
}  // namespace eng::save::test
