/*
 * Turns numbers into text by way of decimal digits. A value first becomes a Decimal, a digit
 * string with a power of ten, usually by parsing to_chars scientific output; AppendFixed or
 * AppendGeneral then lays those digits out. Rounding to decimals works on the digits, so it
 * follows what a reader sees and not the binary value. CompositeOf walks a pattern and passes each
 * item to AppendArgument, which picks the digit source and layout from the argument's stored type.
 * NaN and the infinities must be filtered out before the digit path, which assumes finite input.
 */
#include "engine/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/errors.h"

namespace eng {

namespace {

// Beyond this the decimals can only be zeros, and the text would be absurd.
constexpr int kMaxDecimals = 99;

// A finite number as decimal digits: value = d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    // Large enough for the longest source, a 20-digit unsigned 64-bit integer; a double needs at
    // most 17 digits.
    std::array<char, 24> digits{};  // significant digits, no trailing zeros; none for zero
    int count = 0;
    int exponent = 0;  // power of ten of the first digit

    // The exponent belongs to the first digit, so dropping digits at the end leaves it valid. Zero
    // ends with count 0, the form the layouts test for.
    void TrimTrailingZeros() {
        while (count > 0 && digits[count - 1] == '0') {
            --count;
        }
    }

    // Keeps `decimals` digits after the point, half away from zero.
    void RoundToDecimals(int decimals) {
        // How many leading digits survive: 1234.567 has exponent 3, so two decimals keep 3 + 1 + 2
        // = 6 digits.
        const int keep = exponent + 1 + decimals;
        if (count <= keep) {
            return;
        }
        // The first digit lies at least two places below the last kept one, so the value is under
        // half a unit and becomes zero: 0.0009 to two decimals gives keep -1.
        if (keep < 0) {
            count = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            // Nines that would carry are dropped, not set to '0', since DigitAt supplies zeros
            // past count.
            int i = count - 1;
            while (i >= 0 && digits[i] == '9') {
                --i;
            }
            // The carry ran past the first digit: 9.996 to two decimals keeps "999" and becomes
            // "1" with exponent 1, or 10.00. With keep 0 the same branch turns 0.006 into 0.01.
            if (i < 0) {
                digits[0] = '1';
                count = 1;
                ++exponent;
            } else {
                ++digits[i];
                count = i + 1;
            }
        }
        // Rounding down can expose zeros, as 1.001 to two decimals leaves "100", which shrinks to
        // "1".
        TrimTrailingZeros();
    }

    // The digit standing for 10^power, '0' outside the significant digits.
    char DigitAt(int power) const {
        const int index = exponent - power;
        return index >= 0 && index < count ? digits[index] : '0';
    }
};

// Reads to_chars scientific output such as "-1.2345e+05" or "1e+20".
Decimal FromScientific(std::string_view text) {
    Decimal decimal;
    std::size_t at = 0;
    if (text[at] == '-') {
        decimal.negative = true;
        ++at;
    }
    while (at < text.size() && text[at] != 'e') {
        if (text[at] != '.') {
            decimal.digits[decimal.count++] = text[at];
        }
        ++at;
    }
    ++at;  // 'e'
    // to_chars writes a sign on every exponent, and from_chars does not accept '+', so the sign is
    // read by hand.
    const bool negativeExponent = text[at] == '-';
    ++at;
    int exponent = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), exponent);
    decimal.exponent = negativeExponent ? -exponent : exponent;
    decimal.TrimTrailingZeros();
    return decimal;
}

// Precision 14 counts the digits after the point, which makes 15 with the leading one. This hides
// binary noise: 1.005 is stored slightly below that value, but its 15 digits are exactly
// 1.00500000000000.
Decimal Significant15(double value) {
    std::array<char, 40> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
    return FromScientific(std::string_view(buffer.data(), result.ptr));
}

// Without a precision, to_chars gives the fewest digits that read back as the same Float. The type
// therefore matters: 0.1f yields "1", while the same value widened to double would yield
// 0.10000000149011612.
template <class Float>
Decimal ShortestDigits(Float value) {
    std::array<char, 40> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer.data(), result.ptr));
}

template <class Integer>
std::string IntegerText(Integer value) {
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Where a Composite argument's rounding starts from.
Decimal ArgumentDigits(float value) {
    return ShortestDigits(value);
}
Decimal ArgumentDigits(double value) {
    return Significant15(value);
}

// Integers never pass through a double, so all their digits stay exact. The exponent is taken
// before trimming, because the trimmed zeros still count as places: 1200 becomes "12" with
// exponent 3.
template <std::integral Integer>
Decimal ArgumentDigits(Integer value) {
    const std::string text = IntegerText(value);
    Decimal decimal;
    for (const char c : text) {
        if (c == '-') {
            decimal.negative = true;
        } else {
            decimal.digits[decimal.count++] = c;
        }
    }
    decimal.exponent = decimal.count - 1;
    decimal.TrimTrailingZeros();
    return decimal;
}

// NaN and the infinities have a fixed text in every layout.
bool AppendNonFinite(std::string& out, double value) {
    // True means the text is complete and the caller must skip the digit path, since to_chars
    // output for these values has no exponent to parse.
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

// minIntegerDigits pads with leading zeros, so 7 under "00" reads "07".
struct FixedLayout {
    int decimals = 0;
    int minIntegerDigits = 1;
    bool groupSeparators = false;
};

// Takes its own copy of the digits because rounding changes them. The sign and the integer width
// are read only after rounding: -0.004 has lost all its digits by then and gets no minus, and
// 999.999 has grown to four integer digits.
void AppendFixed(std::string& out, Decimal decimal, const FixedLayout& layout) {
    decimal.RoundToDecimals(layout.decimals);
    if (decimal.negative && decimal.count > 0) {
        out += '-';
    }
    const int integerDigits = std::max(decimal.exponent + 1, layout.minIntegerDigits);
    for (int power = integerDigits - 1; power >= 0; --power) {
        out += decimal.DigitAt(power);
        // A comma follows each digit whose power is a positive multiple of three: 1234567 gets one
        // after powers 6 and 3, giving "1,234,567".
        if (layout.groupSeparators && power > 0 && power % 3 == 0) {
            out += ',';
        }
    }
    if (layout.decimals > 0) {
        out += '.';
        for (int power = -1; power >= -layout.decimals; --power) {
            out += decimal.DigitAt(power);
        }
    }
}

// Writes the digits as they are, without rounding, so precision is settled by whoever built the
// Decimal.
void AppendGeneral(std::string& out, const Decimal& decimal) {
    if (decimal.negative) {
        out += '-';
    }
    if (decimal.count == 0) {
        out += '0';
        return;
    }
    // Tested on the exponent after any rounding to 15 digits, so 999999999999999.9 has already
    // become 10^15 and prints as "1E+15". At the low end 0.0001 stays plain and 0.00001 turns into
    // "1E-05".
    const bool scientific = decimal.exponent >= 15 || decimal.exponent < -4;
    if (scientific) {
        out += decimal.digits[0];
        if (decimal.count > 1) {
            out += '.';
            out.append(decimal.digits.data() + 1, decimal.count - 1);
        }
        out += decimal.exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(decimal.exponent);
        // The exponent has at least two digits.
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
        return;
    }
    if (decimal.exponent < 0) {
        out += "0.";
        // Zeros between the point and the first digit: 0.0012 has exponent -3 and needs two.
        out.append(-decimal.exponent - 1, '0');
        out.append(decimal.digits.data(), decimal.count);
        return;
    }
    for (int power = decimal.exponent; power >= 0; --power) {
        out += decimal.DigitAt(power);
    }
    // Digits are left for the fraction only when there are more than the integer part used: 12.5
    // has three digits and exponent 1, so one remains.
    if (decimal.count > decimal.exponent + 1) {
        out += '.';
        out.append(decimal.digits.data() + decimal.exponent + 1, decimal.count - decimal.exponent - 1);
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "F", "F0".."F99", "N", "N2", or a zeros pattern "0.00" / "0." / "00".
FixedLayout ParseNumericFormat(std::string_view format) {
    FixedLayout layout;
    const char kind = format.empty() ? '\0' : format[0];
    if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') {
        layout.groupSeparators = kind == 'N' || kind == 'n';
        const std::string_view precision = format.substr(1);
        if (precision.empty()) {
            layout.decimals = 2;
            return layout;
        }
        // Two digits at most keep the precision within 99, the same limit Text::Fixed enforces,
        // and ensure that from_chars below cannot fail.
        const bool digitsOnly = precision.size() <= 2 && IsDigit(precision[0]) && IsDigit(precision.back());
        if (!digitsOnly) {
            throw FormatError("Format '" + std::string(format) + "' has a bad precision.");
        }
        std::from_chars(precision.data(), precision.data() + precision.size(), layout.decimals);
        return layout;
    }
    const std::size_t point = format.find('.');
    const std::string_view integerPart = format.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? "" : format.substr(point + 1);
    const auto allZeros = [](std::string_view part) {
        return part.find_first_not_of('0') == std::string_view::npos;
    };
    // At least one zero must stand before the point, so ".0" is rejected, while "0." passes with
    // an empty fraction and means no decimals. "000.0" gives three integer digits and one decimal.
    if (integerPart.empty() || !allZeros(integerPart) || !allZeros(fractionPart)) {
        throw FormatError("Format '" + std::string(format) + "' is not supported.");
    }
    layout.minIntegerDigits = static_cast<int>(integerPart.size());
    layout.decimals = static_cast<int>(fractionPart.size());
    return layout;
}

// Dispatches on the type held in the variant. Text and bool come first, so their format is never
// parsed and cannot throw.
void AppendArgument(std::string& out, const FormatArg& arg, std::string_view format) {
    std::visit(
        [&out, format](auto value) {
            using T = decltype(value);
            if constexpr (std::is_same_v<T, std::string_view>) {
                out += value;
            } else if constexpr (std::is_same_v<T, bool>) {
                out += Text::Bool(value);
            } else if (!format.empty()) {
                // Parsed before the non-finite check, so a bad format throws even when the value
                // is NaN.
                const FixedLayout layout = ParseNumericFormat(format);
                if constexpr (std::is_floating_point_v<T>) {
                    if (AppendNonFinite(out, value)) {
                        return;
                    }
                }
                AppendFixed(out, ArgumentDigits(value), layout);
            } else if constexpr (std::is_floating_point_v<T>) {
                if (!AppendNonFinite(out, value)) {
                    AppendGeneral(out, ArgumentDigits(value));
                }
            } else {
                // An integer without a format prints every digit and never turns scientific,
                // unlike a double of the same size.
                out += IntegerText(value);
            }
        },
        arg.Get());
}

}  // namespace

std::string Text::N2(double value) {
    std::string out;
    if (!AppendNonFinite(out, value)) {
        AppendFixed(out, Significant15(value), FixedLayout{.decimals = 2, .groupSeparators = true});
    }
    return out;
}

std::string Text::G15(double value) {
    std::string out;
    if (!AppendNonFinite(out, value)) {
        AppendGeneral(out, Significant15(value));
    }
    return out;
}

std::string Text::Shortest(float value) {
    std::string out;
    if (!AppendNonFinite(out, value)) {
        AppendGeneral(out, ShortestDigits(value));
    }
    return out;
}

// Shows digits that G15 hides: 0.1 + 0.2 gives "0.30000000000000004" here and "0.3" there.
std::string Text::Shortest(double value) {
    std::string out;
    if (!AppendNonFinite(out, value)) {
        AppendGeneral(out, ShortestDigits(value));
    }
    return out;
}

std::string Text::Bool(bool value) {
    return value ? "True" : "False";
}

std::string Text::Fixed(double value, int decimals) {
    if (decimals < 0 || decimals > kMaxDecimals) {
        throw ArgumentOutOfRangeError("decimals");
    }
    std::string out;
    if (!AppendNonFinite(out, value)) {
        AppendFixed(out, Significant15(value), FixedLayout{.decimals = decimals});
    }
    return out;
}

std::string Text::Int(long long value) {
    return IntegerText(value);
}

// Scans the pattern once from left to right. Argument text goes straight to the output and is not
// scanned again, so braces inside it are harmless. An argument may be used several times or not at
// all.
std::string Text::CompositeOf(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    std::size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (c == '}') {
            if (at + 1 < pattern.size() && pattern[at + 1] == '}') {
                out += '}';
                at += 2;
                continue;
            }
            throw FormatError("Unmatched '}' in format pattern.");
        }
        if (c != '{') {
            out += c;
            ++at;
            continue;
        }
        // Checked before looking for a closing brace, so "{{0}}" comes out as the literal "{0}".
        if (at + 1 < pattern.size() && pattern[at + 1] == '{') {
            out += '{';
            at += 2;
            continue;
        }
        // The first '}' ends the item, so a format cannot contain one.
        const std::size_t close = pattern.find('}', at);
        if (close == std::string_view::npos) {
            throw FormatError("Format item is not closed.");
        }
        const std::string_view item = pattern.substr(at + 1, close - at - 1);
        const std::size_t colon = item.find(':');
        const std::string_view indexText = item.substr(0, colon);
        const std::string_view format = colon == std::string_view::npos ? "" : item.substr(colon + 1);
        std::size_t index = 0;
        const auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The index must be digits right up to the colon or the closing brace. "{}", "{-1}" and
        // "{0,5}" are all malformed, and so is a '{' inside the format.
        if (indexText.empty() || parsed.ec != std::errc() ||
            parsed.ptr != indexText.data() + indexText.size() || format.find('{') != std::string_view::npos) {
            throw FormatError("Malformed format item '{" + std::string(item) + "}'.");
        }
        if (index >= args.size()) {
            throw FormatError("Format item '{" + std::string(item) + "}' has no argument.");
        }
        AppendArgument(out, args[index], format);
        at = close + 1;
    }
    return out;
}

}  // namespace eng
