#pragma once

#include "engine/data/type_registry.h"

// The game's start-up component and the parameter assets and records it hands to the systems.
void RegisterGameInitTypes(eng::TypeRegistry& types);
