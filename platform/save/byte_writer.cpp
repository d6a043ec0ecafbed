/*
 * Appends values to a byte buffer in the layout ByteReader reads back: integers lowest byte first,
 * strings behind a varint length, a Char as one to three bytes of UTF-8.
 */
#include "platform/save/byte_writer.h"

namespace eng::save {

void ByteWriter::Little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::String(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // Seven bits per byte, lowest first, the high bit set while more follow: 300 is written as AC
    // 02.
    while (length >= 0x80) {
        U8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::Char(char16_t value) {
    if (value < 0x80) {
        U8(static_cast<std::uint8_t>(value));
    } else if (value < 0x800) {
        U8(static_cast<std::uint8_t>(0xC0 | (value >> 6)));
        U8(static_cast<std::uint8_t>(0x80 | (value & 0x3F)));
    } else {
        U8(static_cast<std::uint8_t>(0xE0 | (value >> 12)));
        U8(static_cast<std::uint8_t>(0x80 | ((value >> 6) & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (value & 0x3F)));
    }
}

}  // namespace eng::save
