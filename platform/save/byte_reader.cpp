/*
 * Decodes the save format's basic values from a byte span, moving offset_ forward as it goes. The
 * fixed-width integers go through Little, which checks the length with Need before touching a
 * byte; String and Char add the UTF-8 check on top. Anything malformed ends in Fail, which throws
 * SaveFormatError, so a returned value is complete.
 */
#include "platform/save/byte_reader.h"

#include "platform/save/save_value.h"

namespace eng::save {

// Only the front sequence is judged; bytes after it are ignored. The lead byte gives the length
// and the top bits, and each continuation byte adds six more: E2 82 AC gives 0x2, 0x82, then
// 0x20AC. Use codePoint only when the result is not 0, as a failure can leave a partial value in
// it.
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> text, char32_t& codePoint) {
    if (text.empty()) {
        return 0;
    }
    const std::uint8_t lead = text[0];
    std::size_t length = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past Unicode are not UTF-8.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::optional<std::size_t> FirstInvalidUtf8(std::span<const std::uint8_t> text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t sequence = Utf8SequenceLength(text.subspan(i), codePoint);
        if (sequence == 0) {
            return i;
        }
        i += sequence;
    }
    return std::nullopt;
}

void ByteReader::Fail(std::size_t offset, const std::string& reason) const {
    throw SaveFormatError(offset, reason);
}

void ByteReader::Need(std::size_t count, std::string_view what) const {
    if (Left() < count) {
        Fail(offset_, std::string(what) + " needs " + std::to_string(count) +
                          (count == 1 ? " byte, " : " bytes, ") + std::to_string(Left()) + " left");
    }
}

// The first byte is the lowest: 34 12 reads as 0x1234. A failed read leaves offset_ where it was.
std::uint64_t ByteReader::Little(std::size_t count, std::string_view what) {
    Need(count, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
    }
    offset_ += count;
    return value;
}

std::uint8_t ByteReader::U8(std::string_view what) {
    return static_cast<std::uint8_t>(Little(1, what));
}

std::uint16_t ByteReader::U16(std::string_view what) {
    return static_cast<std::uint16_t>(Little(2, what));
}

std::int32_t ByteReader::I32(std::string_view what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Little(4, what)));
}

std::uint32_t ByteReader::U32(std::string_view what) {
    return static_cast<std::uint32_t>(Little(4, what));
}

std::uint64_t ByteReader::U64(std::string_view what) {
    return Little(8, what);
}

std::string ByteReader::String(std::string_view what) {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    // The length comes seven bits per byte, lowest first, with the high bit meaning that more
    // follow: AC 02 is 0x2C + (2 << 7) = 300.
    for (int i = 0;; ++i) {
        const std::uint8_t byte = U8(what);
        // Four bytes have already given 28 bits, so a fifth may add three at most. That keeps the
        // length within 31 bits.
        if (i == 4 && (byte & 0xF8) != 0) {
            Fail(start, std::string(what) + " has a bad length prefix");
        }
        length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
        if (i == 4) {
            Fail(start, std::string(what) + " has a bad length prefix");
        }
    }
    if (length > Left()) {
        Fail(start, std::string(what) + " length " + std::to_string(length) + " exceeds the " +
                        std::to_string(Left()) + " bytes left");
    }
    const std::span<const std::uint8_t> text = bytes_.subspan(offset_, length);
    if (const auto invalid = FirstInvalidUtf8(text)) {
        // Points at the offending byte itself, not at the start of the string.
        Fail(offset_ + *invalid, std::string(what) + " is not valid UTF-8");
    }
    offset_ += length;
    return std::string(text.begin(), text.end());
}

char16_t ByteReader::Char() {
    const std::size_t start = offset_;
    Need(1, "a Char");
    char32_t codePoint = 0;
    const std::size_t length =
        Utf8SequenceLength(bytes_.subspan(offset_, std::min<std::size_t>(Left(), 4)), codePoint);
    // A code point above 0xFFFF would need two UTF-16 units, and a Char holds one.
    if (length == 0 || codePoint > 0xFFFF) {
        Fail(start, "a Char is not one valid UTF-8 character");
    }
    offset_ += length;
    return static_cast<char16_t>(codePoint);
}

}  // namespace eng::save
