#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng::save {

// Little-endian appends.
class ByteWriter {
  public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value) { Little(value, 2); }
    void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void U32(std::uint32_t value) { Little(value, 4); }
    void U64(std::uint64_t value) { Little(value, 8); }
    // Length as a 7-bit varint of the UTF-8 byte count, then the bytes.
    void String(std::string_view text);
    void Char(char16_t value);

    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    void Little(std::uint64_t value, int count);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace eng::save
