#pragma once

#include <optional>
#include <string_view>

#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"

namespace quellon::Vantrel {

// Exactly one thing sets up the first level: the start-up scene's Scenes (loadLevelOnStart) or a
// RemoteLoadingController in the main scene it loads. Both would set up two levels at once, neither
// none at all. The fault names the start-up scene's file and the field. Files that cannot be built are
// left to the other checks.
std::optional<eng::DataError> CheckFirstLevelSetUp(eng::Catalogue& catalogue, std::string_view firstScene);

}  // namespace quellon::Vantrel
