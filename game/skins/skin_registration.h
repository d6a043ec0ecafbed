#pragma once

#include "engine/data/type_registry.h"

namespace quellon::Vantrel::Gameplay::Skins {

// The skin catalogue's assets and records, and the skin changers' components.
void RegisterSkinTypes(eng::TypeRegistry& types);

}  // namespace quellon::Vantrel::Gameplay::Skins
