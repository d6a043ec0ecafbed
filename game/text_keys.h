#pragma once

#include <string>
#include <vector>

namespace quellon::Vantrel {

// The level's number over the picture: "Level {0}".
inline constexpr const char* kLevelNumberText = "level_number";

// Every text key the game shows, so a language file can be checked for all of them.
const std::vector<std::string>& TextKeysUsed();

}  // namespace quellon::Vantrel
