#include "commons/utility/format_utility.h"

#include <gtest/gtest.h>

#include <string>

namespace quellon::Commons::Utility {
namespace {

TEST(FormatUtilityTest, NullEmptyAndWhiteSpaceOnlyCountAsEmpty) {
    const char* emptyCases[] = {
        "",
        " ",
        "\t\r\n\v\f",
        "\u00A0",                // no-break space
        " \u2000\u200A \u3000",  // en quad, hair space, ideographic space
        "\u2028\u2029\u202F\u205F\u1680\u0085",
    };
    for (const char* text : emptyCases) {
        EXPECT_TRUE(FormatUtility::IsNullOrEmptyString(std::string_view(text))) << "'" << text << "'";
        const std::string owned = text;
        EXPECT_TRUE(FormatUtility::IsNullOrEmptyString(&owned)) << "'" << text << "'";
    }
    EXPECT_TRUE(FormatUtility::IsNullOrEmptyString(nullptr));
}

TEST(FormatUtilityTest, AnyVisibleCharacterMakesItNonEmpty) {
    const char* textCases[] = {
        "a",      "  a  ", "\u00A0x\u00A0",
        "\u200B",  // zero-width space is not white space
        "\u00E9",  // shares a lead byte with no-break space
        "\u2030",  // per mille, the neighbour of white space U+202F
        "\xC2",    // a cut-off sequence is not white space
    };
    for (const char* text : textCases) {
        EXPECT_FALSE(FormatUtility::IsNullOrEmptyString(std::string_view(text))) << "'" << text << "'";
        const std::string owned = text;
        EXPECT_FALSE(FormatUtility::IsNullOrEmptyString(&owned)) << "'" << text << "'";
    }
}

}  // namespace
}  // namespace quellon::Commons::Utility
