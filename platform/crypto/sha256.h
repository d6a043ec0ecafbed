#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace eng::platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
// Over the bytes of the text as they are (UTF-8 in this code base).
Sha256Digest Sha256(std::string_view text);

}  // namespace eng::platform
