#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace eng::platform {

// The standard alphabet with '=' padding and no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

}  // namespace eng::platform
