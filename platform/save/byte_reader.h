#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng::save {

// Little-endian reads that never run past the end: each read checks the bytes left and throws
// SaveFormatError at the offset it started from.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Left() const { return bytes_.size() - offset_; }

    std::uint8_t U8(std::string_view what);
    std::uint16_t U16(std::string_view what);
    std::int32_t I32(std::string_view what);
    std::uint32_t U32(std::string_view what);
    std::uint64_t U64(std::string_view what);
    // A length-prefixed UTF-8 string.
    std::string String(std::string_view what);
    // One UTF-16 code unit stored as UTF-8.
    char16_t Char();

    [[noreturn]] void Fail(std::size_t offset, const std::string& reason) const;

  private:
    void Need(std::size_t count, std::string_view what) const;
    std::uint64_t Little(std::size_t count, std::string_view what);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// Length in bytes of the valid UTF-8 sequence at the front of text, or 0 when it is not valid.
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> text, char32_t& codePoint);
// Where text stops being valid UTF-8, or nullopt when all of it is.
std::optional<std::size_t> FirstInvalidUtf8(std::span<const std::uint8_t> text);

}  // namespace eng::save
