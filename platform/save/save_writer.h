#pragma once

#include <cstdint>
#include <vector>

#include "platform/save/save_value.h"

namespace eng::save {

// The bytes the standard binary serialiser writes for this map. Throws ArgumentError for a value the
// format cannot hold: a duplicate key, a record or enum kind not in kinds, a member of the wrong kind.
std::vector<std::uint8_t> Write(const RootMap& root, const KindRegistry& kinds);

}  // namespace eng::save
