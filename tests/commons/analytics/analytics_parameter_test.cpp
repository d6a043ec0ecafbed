/*
 * Checks how an analytics parameter prints itself and which of its values it hands out. Both tests
 * walk a table of cases. Text comes before the integer and the integer before the float, with
 * empty text counting as no value.
 */
#include "commons/analytics/analytics_parameter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellon::Commons::Analytics {
namespace {

using ValueType = AnalyticsParameter::ValueType;

struct TextCase {
    AnalyticsParameter parameter;
    std::string expected;
};

TEST(AnalyticsParameterTest, PrintsTheIdAndItsValue) {
    // Floats get two decimals and grouped thousands, so 1234.5 prints as 1,234.50, while integers
    // print plainly. Empty text prints as Null.
    const std::vector<TextCase> cases{
        {{"pi", 3.14159f}, "pi :: 3.14"},
        {{"price", 1234.5f}, "price :: 1,234.50"},
        // Rounded from the float's own digits, not from its binary value 1.00499999...
        {{"half", 1.005f}, "half :: 1.01"},
        {{"count", -42}, "count :: -42"},
        {{"name", std::string("Ball_Red")}, "name :: Ball_Red"},
        {{"blank", std::string()}, "blank :: Null"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.parameter.ToString(), c.expected);
    }
}

struct GetCase {
    const char* label;
    AnalyticsParameter parameter;
    ValueType type;
    std::optional<AnalyticsParameter::Value> value;
};

// Overwrites both numbers of a copy, so that one parameter can hold text, an integer and a float
// at once and Get has to choose.
AnalyticsParameter With(AnalyticsParameter parameter, std::optional<int> i, std::optional<float> f) {
    parameter.iValue = i;
    parameter.fValue = f;
    return parameter;
}

TEST(AnalyticsParameterTest, GetPrefersTextThenIntegerThenNumber) {
    const std::vector<GetCase> cases{
        {"text over both", With({"p", std::string("a")}, 1, 2.0f), ValueType::String, std::string("a")},
        {"empty text gives way", With({"p", std::string()}, 1, 2.0f), ValueType::Int, 1},
        {"number last", With({"p", std::string()}, std::nullopt, 2.0f), ValueType::Float, 2.0f},
        {"nothing", {"p", std::string()}, ValueType::None, std::nullopt},
    };
    for (const GetCase& c : cases) {
        // Get reports the type through this argument. It starts as String, so the other cases pass
        // only if Get really writes it.
        ValueType type = ValueType::String;
        EXPECT_EQ(c.parameter.Get(type), c.value) << c.label;
        EXPECT_EQ(type, c.type) << c.label;
    }
}

}  // namespace
}  // namespace quellon::Commons::Analytics
