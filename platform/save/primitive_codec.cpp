/*
 * Turns single typed values into save bytes and back. PrimitiveProblem holds the rules for a valid
 * value: a defined type code, the matching variant alternative, and contents its type allows.
 * ReadPrimitive decodes first and then applies those rules, failing at the value's start.
 * WritePrimitive applies none of them, so a value built in memory has to pass PrimitiveProblem
 * first if it is to be readable again.
 */
#include "platform/save/primitive_codec.h"

#include <array>
#include <bit>

namespace eng::save {

namespace {

// Keeps the low 62 bits. The top two are not part of the tick count: they are left out of the
// range check but read and written unchanged.
constexpr std::uint64_t kDateTimeTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr std::uint64_t kMaxDateTimeTicks = 3155378975999999999ull;  // 9999-12-31 23:59:59.9999999

// The alternative of Primitive::Data that each type holds, indexed by the type code.
constexpr std::array<std::size_t, 17> kAlternative = {0,
                                                      0 /*Boolean*/,
                                                      1 /*Byte*/,
                                                      2 /*Char*/,
                                                      0,
                                                      3 /*Decimal*/,
                                                      4 /*Double*/,
                                                      5 /*Int16*/,
                                                      6 /*Int32*/,
                                                      7 /*Int64*/,
                                                      8 /*SByte*/,
                                                      9 /*Single*/,
                                                      7 /*TimeSpan*/,
                                                      12 /*DateTime*/,
                                                      10 /*UInt16*/,
                                                      11 /*UInt32*/,
                                                      12 /*UInt64*/};

// Accepts an optional minus, digits, and optionally a point with more digits. Empty text, "+1",
// "1.", ".5" and "1e5" are all refused.
bool IsDecimalText(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) {
        return false;
    }
    constexpr std::string_view kMaxWhole = "79228162514264337593543950335";
    // Leading zeros are dropped so that the length says something about the size: "007" becomes
    // "7". For all zeros the search finds nothing and the min keeps the last digit, so "000"
    // becomes "0".
    const std::string_view significant =
        whole.substr(std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // Fewer digits means a smaller number, and for equal lengths text order is the same as numeric
    // order. This avoids parsing a 29-digit number that no built-in integer type is sure to hold.
    return significant.size() < kMaxWhole.size() ||
           (significant.size() == kMaxWhole.size() && significant <= kMaxWhole);
}

}  // namespace

bool IsPrimitiveCode(std::uint8_t code) {
    // The gaps at 0 and 4 match the filler entries of kAlternative.
    return code >= 1 && code <= 16 && code != 4;
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    // Reached for a code outside the enum. ReadUnchecked asks for the name before its switch has
    // refused such a code.
    return "?";
}

std::optional<std::string> PrimitiveProblem(const Primitive& primitive) {
    const auto code = static_cast<std::uint8_t>(primitive.type);
    // Must come first: a code above 16 would index past kAlternative, and the filler entries for 0
    // and 4 would pass for a bool.
    if (!IsPrimitiveCode(code)) {
        return "primitive type " + std::to_string(code) + " is not defined";
    }
    const std::string name(PrimitiveTypeName(primitive.type));
    // Has to precede the std::get calls below, which throw when another alternative is held.
    // TimeSpan shares its alternative with Int64 and DateTime with UInt64, so the variant alone
    // does not tell the type.
    if (primitive.value.index() != kAlternative[code]) {
        return "a " + name + " holds a value of another type";
    }
    // ByteReader::Char already refuses surrogates, so this matters for values built in memory.
    // Written out, one would become three bytes that cannot be read back.
    if (const auto* c = std::get_if<char16_t>(&primitive.value); c && *c >= 0xD800 && *c <= 0xDFFF) {
        return "a Char cannot be a lone surrogate";
    }
    if (primitive.type == PrimitiveType::Decimal && !IsDecimalText(std::get<std::string>(primitive.value))) {
        return "Decimal text '" + std::get<std::string>(primitive.value) + "' is not a decimal number";
    }
    if (primitive.type == PrimitiveType::DateTime &&
        (std::get<std::uint64_t>(primitive.value) & kDateTimeTicksMask) > kMaxDateTimeTicks) {
        return "DateTime ticks are past the last representable day";
    }
    return std::nullopt;
}

// The C++ type held picks the encoding, not primitive.type, so a TimeSpan is written just like an
// Int64. The type code itself is not written, and ReadPrimitive has to be given it.
void WritePrimitive(ByteWriter& out, const Primitive& primitive) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The types with an encoding of their own come before the size tests. Otherwise a
            // char16_t would go out as two raw bytes instead of UTF-8, and a float would be
            // converted to an integer, losing its fraction.
            if constexpr (std::is_same_v<T, bool>) {
                out.U8(value ? 1 : 0);
            } else if constexpr (std::is_same_v<T, char16_t>) {
                out.Char(value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                out.String(value);
            } else if constexpr (std::is_same_v<T, double>) {
                out.U64(std::bit_cast<std::uint64_t>(value));
            } else if constexpr (std::is_same_v<T, float>) {
                // The bit pattern is stored, so the value comes back exactly: 1.5f is 0x3FC00000,
                // written as 00 00 C0 3F.
                out.U32(std::bit_cast<std::uint32_t>(value));
            } else if constexpr (sizeof(T) == 1) {
                out.U8(static_cast<std::uint8_t>(value));
            } else if constexpr (sizeof(T) == 2) {
                // The cast keeps the two's complement bits of a signed value: -2 becomes 0xFFFE,
                // written as FE FF.
                out.U16(static_cast<std::uint16_t>(value));
            } else if constexpr (sizeof(T) == 4) {
                out.U32(static_cast<std::uint32_t>(value));
            } else {
                out.U64(static_cast<std::uint64_t>(value));
            }
        },
        primitive.value);
}

namespace {

// The bytes of the value, not yet checked for what its type allows.
Primitive ReadUnchecked(ByteReader& in, PrimitiveType type) {
    const std::string_view what = PrimitiveTypeName(type);
    switch (type) {
        case PrimitiveType::Boolean:
            // Any byte but 0 reads as true, while WritePrimitive writes 1, so a 2 in the input
            // does not survive a rewrite.
            return {type, in.U8(what) != 0};
        case PrimitiveType::Byte:
            return {type, in.U8(what)};
        case PrimitiveType::Char:
            return {type, in.Char()};
        case PrimitiveType::Decimal:
            return {type, in.String("Decimal text")};
        case PrimitiveType::Double:
            return {type, std::bit_cast<double>(in.U64(what))};
        case PrimitiveType::Int16:
            return {type, static_cast<std::int16_t>(in.U16(what))};
        case PrimitiveType::Int32:
            return {type, in.I32(what)};
        case PrimitiveType::Int64:
            return {type, static_cast<std::int64_t>(in.U64(what))};
        case PrimitiveType::SByte:
            return {type, static_cast<std::int8_t>(in.U8(what))};
        case PrimitiveType::Single:
            return {type, std::bit_cast<float>(in.U32(what))};
        case PrimitiveType::TimeSpan:
            return {type, static_cast<std::int64_t>(in.U64(what))};
        case PrimitiveType::DateTime:
            return {type, in.U64(what)};
        case PrimitiveType::UInt16:
            return {type, in.U16(what)};
        case PrimitiveType::UInt32:
            return {type, in.U32(what)};
        case PrimitiveType::UInt64:
            return {type, in.U64(what)};
    }
    // Fail throws and never returns, so no value is needed after it.
    in.Fail(in.Offset(), "primitive type " + std::to_string(static_cast<int>(type)) + " is not defined");
}

}  // namespace

Primitive ReadPrimitive(ByteReader& in, PrimitiveType type) {
    // Taken before the read, because the reader has moved past the value by the time it is
    // checked. A Decimal "1." at offset 10 takes three bytes with its length; the error names 10,
    // not 13.
    const std::size_t start = in.Offset();
    Primitive primitive = ReadUnchecked(in, type);
    if (const auto problem = PrimitiveProblem(primitive)) {
        in.Fail(start, *problem);
    }
    return primitive;
}

}  // namespace eng::save
