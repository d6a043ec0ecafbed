#pragma once

#include "engine/data/type_registry.h"

// The common start-up parameter assets: level system, its per-scene world, currency.
void RegisterCommonsInitTypes(eng::TypeRegistry& types);
