#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quellon::Commons::Data {

// Digests as Base64 text, for telling apart data the game wrote from data someone edited.
class QuellonCipher {
  public:
    static QuellonCipher& Instance();

    // Base64 of the SHA-256 of the UTF-8 text: always 44 characters.
    std::string DigestSha256(std::string_view data) const;
    // The digest of data followed directly by key.
    std::string DigestSha256(std::string_view data, std::string_view key) const;
    // "<UTC milliseconds>%<version>%<digest of the milliseconds followed by key>".
    std::string GenerateAuthenticityCheck(std::string_view version, std::string_view key) const;
    // Throws ArgumentError when the two differ in length.
    std::vector<std::uint8_t> Xor(std::span<const std::uint8_t> data,
                                  std::span<const std::uint8_t> key) const;

  private:
    QuellonCipher() = default;
};

}  // namespace quellon::Commons::Data
