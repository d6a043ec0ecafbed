#pragma once

#include <cstdint>
#include <span>

#include "platform/save/save_value.h"

namespace eng::save {

// Decodes a save file without trusting it: only the shapes of the value model are accepted, and any other
// input throws SaveFormatError. Bytes after the end record are ignored.
RootMap Read(std::span<const std::uint8_t> bytes, const KindRegistry& kinds);

}  // namespace eng::save
