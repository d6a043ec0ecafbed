/*
 * Parses parameter texts into typed values without consulting the locale. The numeric parsers trim
 * the text, check its form by hand and rebuild it as a plain string that std::from_chars accepts;
 * Converted then makes the number and sorts failures into bad format or out of range. Errors quote
 * the text as the caller gave it, untrimmed.
 */
#include "game/services/parameter_text.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/ascii_case.h"
#include "engine/core/errors.h"

namespace quellon::Vantrel::Support::Parameters {

namespace {

// An empty or all-space text gives an empty view, which each parser then rejects. The result
// points into the caller's characters and owns nothing.
std::string_view TrimParameterSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A plain range test accepts ASCII digits only and, unlike std::isdigit, is defined for negative
// char values.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowBadFormat(std::string_view text, std::string_view kind) {
    throw eng::FormatError("The text \"" + std::string(text) + "\" is not in a correct format for " +
                           std::string(kind) + ".");
}

[[noreturn]] void ThrowOutOfRange(std::string_view text, std::string_view kind) {
    throw eng::FormatError("The text \"" + std::string(text) + "\" is outside the range of " +
                           std::string(kind) + ".");
}

// The sign as from_chars reads it: '-' kept, '+' dropped.
std::string SignedDigits(std::string_view trimmed, std::string_view& rest) {
    // std::from_chars refuses a leading '+', so "+5" gives an empty prefix and "-5" gives "-",
    // both with "5" in rest. Only one sign is taken; the second one in "--5" stays in rest, where
    // the callers reject it.
    std::string out;
    rest = trimmed;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        if (rest.front() == '-') {
            out += '-';
        }
        rest.remove_prefix(1);
    }
    return out;
}

// The whole of `number` (already in from_chars' own form) as a T; errors name the original text.
template <class T>
T Converted(const std::string& number, std::string_view text, std::string_view kind) {
    T value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Tested before the format check so that a well-formed but oversized number gets the right
    // message: "3000000000" as an Int ends here.
    if (error == std::errc::result_out_of_range) {
        ThrowOutOfRange(text, kind);
    }
    // from_chars reports success even when it stops early, so the end position has to be compared
    // as well.
    if (error != std::errc() || end != number.data() + number.size()) {
        ThrowBadFormat(text, kind);
    }
    return value;
}

template <class Integer>
Integer ParseIntegerText(std::string_view text, std::string_view kind) {
    std::string_view digits;
    std::string number = SignedDigits(TrimParameterSpace(text), digits);
    if (digits.empty()) {
        ThrowBadFormat(text, kind);
    }
    // Without this check "+-5" would lose its plus and convert as -5. It also refuses "1,000",
    // since integers take no separators.
    for (char c : digits) {
        if (!IsDigit(c)) {
            ThrowBadFormat(text, kind);
        }
    }
    number += digits;
    return Converted<Integer>(number, text, kind);
}

// [sign] whole part (digits and commas, starting with a digit) [. digits] [e [sign] digits], with at
// least one digit before the exponent.
template <class Floating>
Floating ParseFloatingText(std::string_view text, std::string_view kind) {
    std::string_view rest;
    std::string number = SignedDigits(TrimParameterSpace(text), rest);
    std::size_t at = 0;
    bool anyDigit = false;
    // The whole part must open with a digit, so ",5" is refused, while "1,234.5" reaches
    // from_chars as "1234.5".
    if (at < rest.size() && IsDigit(rest[at])) {
        for (; at < rest.size() && (IsDigit(rest[at]) || rest[at] == ','); ++at) {
            if (rest[at] != ',') {
                number += rest[at];
            }
        }
        anyDigit = true;
    }
    if (at < rest.size() && rest[at] == '.') {
        number += '.';
        for (++at; at < rest.size() && IsDigit(rest[at]); ++at) {
            number += rest[at];
            anyDigit = true;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." alone does not.
    if (!anyDigit) {
        ThrowBadFormat(text, kind);
    }
    if (at < rest.size() && (rest[at] == 'e' || rest[at] == 'E')) {
        number += 'e';
        ++at;
        // The exponent may keep its '+', because from_chars refuses a plus only at the front of
        // the number.
        if (at < rest.size() && (rest[at] == '+' || rest[at] == '-')) {
            number += rest[at++];
        }
        const std::size_t exponentStart = at;
        for (; at < rest.size() && IsDigit(rest[at]); ++at) {
            number += rest[at];
        }
        if (at == exponentStart) {
            ThrowBadFormat(text, kind);
        }
    }
    // Catches whatever the grammar left unread, such as the second point in "1.2.3".
    if (at != rest.size()) {
        ThrowBadFormat(text, kind);
    }
    return Converted<Floating>(number, text, kind);
}

}  // namespace

bool ParseBoolText(std::string_view text) {
    const std::string_view trimmed = TrimParameterSpace(text);
    if (eng::EqualsIgnoringAsciiCase(trimmed, "True")) {
        return true;
    }
    if (eng::EqualsIgnoringAsciiCase(trimmed, "False")) {
        return false;
    }
    ThrowBadFormat(text, "Bool");
}

std::int32_t ParseIntText(std::string_view text) {
    return ParseIntegerText<std::int32_t>(text, "Int");
}

std::int64_t ParseLongText(std::string_view text) {
    return ParseIntegerText<std::int64_t>(text, "Long");
}

float ParseFloatText(std::string_view text) {
    return ParseFloatingText<float>(text, "Float");
}

double ParseDoubleText(std::string_view text) {
    return ParseFloatingText<double>(text, "Double");
}

}  // namespace quellon::Vantrel::Support::Parameters
