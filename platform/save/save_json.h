#pragma once

#include <string>

#include "platform/save/save_value.h"

namespace eng::save {

// A readable dump for support and fixture comparison: one object with each key in decimal, in map order,
// indented by two spaces.
std::string ToJson(const RootMap& root);

}  // namespace eng::save
