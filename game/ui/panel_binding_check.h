#pragma once

#include <vector>

#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"

namespace quellon::Vantrel {

// Every object reference a template gives an interface component (a type the game's or the studio
// library's interface registration declares) is bound: present and not null, and no list of them holds
// a null entry; references declared Optional may be left out or null. An override that sets such a
// reference to null counts too. A fault reads "<file>: <object path>: <Type>.<field> is not bound".
// Whether a bound reference names an object of the file, with the right component, is left to the
// build of the template.
std::vector<eng::DataError> CheckPanelBindings(eng::Catalogue& catalogue);

}  // namespace quellon::Vantrel
