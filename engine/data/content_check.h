#pragma once

#include <string_view>
#include <vector>

#include "engine/data/data_error.h"

namespace eng {

class Catalogue;

// Reads files as play would, without playing. Scenes and templates are built into a scratch scene of
// the current world, which is dropped again; no hook runs. Each throws the file's first DataError.
void CheckScene(Catalogue& catalogue, std::string_view name);
// A template is built, an asset loaded (with every asset it refers to).
void CheckResource(Catalogue& catalogue, std::string_view name);

// Every scene, then every template and asset, referred to or not, by name. Returns each fault found
// once: a faulty file is reported with its first fault, also when other files use it.
std::vector<DataError> CheckContent(Catalogue& catalogue);

}  // namespace eng
