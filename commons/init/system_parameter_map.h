#pragma once

#include <map>

#include "commons/init/system_parameters.h"

namespace quellon::Commons::Init {

// System-parameter id to parameter object. Non-owning: the objects are assets of the catalogue.
using SystemParameterMap = std::map<int, ISystemParameters*>;

// Fails with an argument error when the id is taken.
void AddSystemParameters(SystemParameterMap& map, int id, ISystemParameters* parameters);

// Fails with a key-not-found error when the id is absent.
ISystemParameters* FindSystemParameters(const SystemParameterMap& map, int id);

}  // namespace quellon::Commons::Init
