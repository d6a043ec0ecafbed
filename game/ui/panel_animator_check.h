#pragma once

#include <vector>

#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"

namespace quellon::Vantrel {

// The animator states and triggers panels ask for by name exist in the controllers their templates
// give them: the level panel's pass and feedback states, the skin pop-up's three triggers. A fault
// names the template's file and the panel's field. Templates that cannot be read, and references
// that lead nowhere, are left to the other checks.
std::vector<eng::DataError> CheckPanelAnimators(eng::Catalogue& catalogue);

}  // namespace quellon::Vantrel
