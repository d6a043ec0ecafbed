#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/save/save_value.h"

namespace eng::save {

// A save is a few kilobytes; a larger file is refused before anything is decoded.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

// Decodes a save file without trusting it: only the shapes of the value model are accepted, and any other
// input throws SaveFormatError. Bytes after the end record are ignored.
RootMap Read(std::span<const std::uint8_t> bytes, const KindRegistry& kinds);

}  // namespace eng::save
