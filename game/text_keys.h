#pragma once

#include <string>
#include <vector>

namespace quellon::Vantrel {

// Every text key the game shows, so a language file can be checked for all of them.
const std::vector<std::string>& TextKeysUsed();

}  // namespace quellon::Vantrel
