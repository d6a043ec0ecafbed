#pragma once

#include <vector>

#include "engine/data/content_check.h"

namespace quellon::Vantrel {

// Every resource the game loads by a name written in code; the content check makes sure each exists
// and is of the right kind, since no content file refers to them.
std::vector<eng::CodeLoadedResource> ResourcesLoadedByName();

}  // namespace quellon::Vantrel
