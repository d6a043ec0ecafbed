#include "commons/utility/format_utility.h"

#include <array>

namespace quellon::Commons::Utility {

namespace {

// UTF-8 encodings of the Unicode white space characters outside ASCII.
constexpr std::array<std::string_view, 19> kUnicodeWhiteSpace = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool IsAsciiWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Byte length of the white space character at the front of text, 0 when there is none.
std::size_t WhiteSpaceLength(std::string_view text) {
    if (IsAsciiWhiteSpace(text.front())) {
        return 1;
    }
    for (const std::string_view space : kUnicodeWhiteSpace) {
        if (text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

}  // namespace

bool FormatUtility::IsNullOrEmptyString(const std::string* value) {
    return value == nullptr || IsNullOrEmptyString(std::string_view(*value));
}

bool FormatUtility::IsNullOrEmptyString(std::string_view value) {
    while (!value.empty()) {
        const std::size_t length = WhiteSpaceLength(value);
        if (length == 0) {
            return false;
        }
        value.remove_prefix(length);
    }
    return true;
}

}  // namespace quellon::Commons::Utility
