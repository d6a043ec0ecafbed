/*
 * Checks the text forms of numbers and booleans and the filling of "{0}"-style patterns. Tables of
 * values and expected strings cover grouped, 15-digit, shortest and fixed-decimal output,
 * including signs, rounding, NaN and infinity. The composite tests then show which of these forms
 * each argument type gets by default, what a format after the colon changes, and which patterns
 * are refused with FormatError. Most of the rows sit at an edge where rounding or notation
 * switches.
 */
#include "engine/core/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/errors.h"

namespace eng::format_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The result of from_chars is ignored: text that can't be parsed leaves the value at 0, which then
// fails the caller's comparison for any number other than 0.
template <class Float>
Float ReadBack(const std::string& text) {
    Float value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

struct DoubleCase {
    double value;
    const char* expected;
};

TEST(TextTest, N2GroupsAndRoundsHalfAwayFromZero) {
    // A value that rounds to zero loses its minus sign (-0.004 gives 0.00). Rounding comes before
    // grouping, so 999.995 carries into a fourth digit and gains a comma.
    const DoubleCase cases[] = {
        {1234.567, "1,234.57"},
        {-0.5, "-0.50"},
        {0.0, "0.00"},
        {1e6, "1,000,000.00"},
        {12, "12.00"},
        {100, "100.00"},
        {999999, "999,999.00"},
        {0.005, "0.01"},
        {1.005, "1.01"},  // 1.00499999999999989... reads as 1.005 at 15 digits
        {-1.005, "-1.01"},
        {2.5, "2.50"},
        {999.995, "1,000.00"},
        {123456789012.345, "123,456,789,012.35"},
        {1e20, "100,000,000,000,000,000,000.00"},
        {1e-10, "0.00"},
        {-0.004, "0.00"},
        {-0.0, "0.00"},
        {kNaN, "NaN"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(Text::N2(c.value), c.expected) << "value " << c.value;
    }
}

TEST(TextTest, G15KeepsFifteenDigitsAndSwitchesToScientificAtTheEdges) {
    // Plain notation runs from 0.0001 up to below 1e15. The choice is made after rounding to 15
    // digits, so 999999999999999.9 becomes 1E+15. Exponents have a sign and at least two digits.
    // Unlike N2, negative zero keeps its sign.
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {-3.5, "-3.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {100.5, "100.5"},
        {1234567.125, "1234567.125"},
        {1e14, "100000000000000"},
        {123456789012345.6, "123456789012346"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"},
        {1.5e15, "1.5E+15"},
        {1e100, "1E+100"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {-1.23456789e-7, "-1.23456789E-07"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {kNaN, "NaN"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(Text::G15(c.value), c.expected) << "value " << c.value;
    }
}

TEST(TextTest, ShortestFloatRoundTrips) {
    struct FloatCase {
        float value;
        const char* expected;
    };
    // Only as many digits as are needed to get the same float back: 0.1f is "0.1", though its
    // stored value is slightly larger. The switch to scientific notation is at 1E+15 here too.
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {2.0f, "2"},
        {-3.5f, "-3.5"},
        {-0.0f, "-0"},
        {1.2345678f, "1.2345678"},
        {16777216.0f, "16777216"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {1e20f, "1E+20"},
        {0.0001f, "0.0001"},
        {1e-7f, "1E-07"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.17549435e-38f, "1.1754944E-38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(Text::Shortest(c.value), c.expected) << "value " << c.value;
        // NaN never equals itself, so the comparison below would fail for it even if the text was
        // right.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(ReadBack<float>(Text::Shortest(c.value)), c.value) << "round trip of " << c.expected;
        }
    }
}

TEST(TextTest, ShortestDoubleRoundTrips) {
    // The sum 0.1 + 0.2 needs 17 digits here, where G15 shortens it to 0.3.
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e15, "1E+15"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {5e-324, "5E-324"},
        {-2.5e-5, "-2.5E-05"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(Text::Shortest(c.value), c.expected) << "value " << c.value;
        EXPECT_EQ(ReadBack<double>(Text::Shortest(c.value)), c.value) << "round trip of " << c.expected;
    }
}

TEST(TextTest, FixedRoundsHalfAwayFromZeroWithoutGroups) {
    struct FixedCase {
        double value;
        int decimals;
        const char* expected;
    };
    // Halves are judged on the decimal digits, so 1.005 gives 1.01 although the stored double is a
    // little below it. Large values such as 1e16 are written out in full, without exponent or
    // commas.
    const FixedCase cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.49, 0, "0"},
        {-0.4, 0, "0"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {9.995, 2, "10.00"},
        {1234.5, 2, "1234.50"},
        {123.456, 1, "123.5"},
        {0.0006, 3, "0.001"},
        {1e-5, 3, "0.000"},
        {-0.001, 2, "0.00"},
        {1e16, 0, "10000000000000000"},
        {12345678901234567.0, 0, "12345678901234600"},  // only 15 digits are significant
        {kNaN, 2, "NaN"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(Text::Fixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;
    }
    EXPECT_THROW(Text::Fixed(1.0, -1), ArgumentOutOfRangeError);
}

TEST(TextTest, IntAndBool) {
    EXPECT_EQ(Text::Int(0), "0");
    EXPECT_EQ(Text::Int(-5), "-5");
    // The smallest value has no positive counterpart in its type, so code that negates first and
    // then prints the digits would overflow.
    EXPECT_EQ(Text::Int(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(Text::Int(1234567), "1234567");
    EXPECT_EQ(Text::Bool(true), "True");
    EXPECT_EQ(Text::Bool(false), "False");
}

TEST(TextCompositeTest, ReplacesItemsWithEachKindOfArgument) {
    const std::string name = "text";
    EXPECT_EQ(Text::Composite("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Text::Composite("{1}{0}", "a", "b"), "ba");
    EXPECT_EQ(Text::Composite("{0} {0}", 1), "1 1");
    EXPECT_EQ(Text::Composite("no items"), "no items");
    EXPECT_EQ(Text::Composite("{0}", name), "text");
    EXPECT_EQ(Text::Composite("{0}", std::string_view("view")), "view");
    EXPECT_EQ(Text::Composite("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(Text::Composite("{0}", -7LL), "-7");
    // Above the signed range, so unsigned arguments must not pass through a signed type. The next
    // line shows that integers don't go through double either, which would give 1E+18.
    EXPECT_EQ(Text::Composite("{0}", 18446744073709551615ULL), "18446744073709551615");
    EXPECT_EQ(Text::Composite("{0}", 1000000000000000000LL), "1000000000000000000");
    // A float is written from its own shortest digits. Widened to double first, it would come out
    // as 0.100000001490116.
    EXPECT_EQ(Text::Composite("{0}", 0.1f), "0.1");
    EXPECT_EQ(Text::Composite("{0}", 0.1), "0.1");
    // Doubles default to the 15-digit form, not the shortest one, which would have one more digit.
    EXPECT_EQ(Text::Composite("{0}", 1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(Text::Composite("{0}", 1e20f), "1E+20");
    // Doubled braces are literal: the outer pairs give one brace each and the inner item gives the
    // 5.
    EXPECT_EQ(Text::Composite("{{{0}}}", 5), "{5}");
}

TEST(TextCompositeTest, AppliesNumericFormats) {
    // The letter may be in either case, and F without a number means two decimals. Patterns made
    // of zeros set a minimum number of integer digits and the number of decimals, so 00.0 turns 5
    // into 05.0.
    EXPECT_EQ(Text::Composite("{0:F0}", 2.5), "3");
    EXPECT_EQ(Text::Composite("{0:F}", 1.5), "1.50");
    EXPECT_EQ(Text::Composite("{0:f1}", 1.25), "1.3");
    EXPECT_EQ(Text::Composite("{0:F1}", -0.04), "0.0");
    EXPECT_EQ(Text::Composite("{0:N2}", 1234.567), "1,234.57");
    EXPECT_EQ(Text::Composite("{0:n1}", 1234.25), "1,234.3");
    EXPECT_EQ(Text::Composite("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Text::Composite("{0:0.0}", 2.25), "2.3");
    EXPECT_EQ(Text::Composite("{0:0.}", 2.5), "3");
    EXPECT_EQ(Text::Composite("{0:00.0}", 5), "05.0");
    EXPECT_EQ(Text::Composite("{0:F2}", 0), "0.00");
    EXPECT_EQ(Text::Composite("{0:F2}", kNaN), "NaN");
    // A float rounds from the digits it was written with, not from its binary expansion 1.00499999...
    EXPECT_EQ(Text::Composite("{0:F2}", 1.005f), "1.01");
    // An argument that is not a number ignores the numeric format instead of failing.
    EXPECT_EQ(Text::Composite("{0:N2}", "text"), "text");
}

TEST(TextCompositeTest, RejectsMalformedItems) {
    // One argument is passed, so {1} is already out of range. Spaces inside an item, the {0,5}
    // alignment form, # placeholders and a custom pattern without a zero before the point are all
    // refused rather than ignored.
    const char* patterns[] = {
        "{",     "{0",      "}",        "a}b",     "{}",     "{a}",     "{-1}",  "{ 0}",   "{0,5}", "{1}",
        "{0:X}", "{0: F2}", "{0:F100}", "{0:F-1}", "{0:Fx}", "{0:0.#}", "{0:#}", "{0:.0}", "{0:{}",
    };
    for (const char* pattern : patterns) {
        EXPECT_THROW(Text::Composite(pattern, 1.5), FormatError) << pattern;
    }
}

}  // namespace
}  // namespace eng::format_test
