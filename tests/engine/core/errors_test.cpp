/*
 * Checks the engine's exception types: the message and parameter name they carry, the text that
 * what() builds from both, and the base types through which they can be caught.
 */
#include "engine/core/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(ErrorsTest, ArgumentKindsNameTheParameterInWhat) {
    struct Case {
        // Held by value as the base type, so the derived errors are sliced when stored. The
        // expected texts therefore have to live in ArgumentError itself and can't come from
        // overrides in the derived types.
        ArgumentError error;
        const char* message;
        const char* paramName;
        const char* what;
    };
    // ArgumentError takes the message first, while the null and out-of-range kinds take the
    // parameter name first. Without a parameter name, what() gets no suffix.
    const Case cases[] = {
        {ArgumentError("Bad size.", "size"), "Bad size.", "size", "Bad size. (Parameter 'size')"},
        {ArgumentError("Bad size."), "Bad size.", "", "Bad size."},
        {ArgumentNullError("prefab", "Missing."), "Missing.", "prefab", "Missing. (Parameter 'prefab')"},
        {ArgumentNullError("prefab"), "Value cannot be null.", "prefab",
         "Value cannot be null. (Parameter 'prefab')"},
        {ArgumentOutOfRangeError("index", "Too big."), "Too big.", "index", "Too big. (Parameter 'index')"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.Message(), c.message);
        EXPECT_EQ(c.error.ParamName(), c.paramName);
        EXPECT_STREQ(c.error.what(), c.what);
    }
}

TEST(ErrorsTest, CaughtThroughTheirBases) {
    EXPECT_THROW(throw ArgumentNullError("p"), ArgumentError);
    EXPECT_THROW(throw ArgumentOutOfRangeError("p"), ArgumentError);
    EXPECT_THROW(throw ArgumentError("m", "p"), Error);
    EXPECT_THROW(throw KeyNotFoundError("m"), Error);
    EXPECT_THROW(throw FormatError("m"), std::runtime_error);
}

TEST(ErrorsTest, PlainKindsCarryTheMessageAsIs) {
    const InvalidOperationError error("Timer already running.");
    EXPECT_EQ(error.Message(), "Timer already running.");
    EXPECT_STREQ(error.what(), "Timer already running.");
}

}  // namespace
}  // namespace eng
