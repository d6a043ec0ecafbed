#pragma once

#include <vector>

#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"

namespace vantrel::app {

// Every sprite with an image: the file must exist under the content root and decode as a picture, and
// its nine-slice border must fit inside the picture.
// A fault names the sprite's asset file and its "image" field. Sprites whose file fails to load are
// left to the catalogue's own check.
std::vector<eng::DataError> CheckSpriteImages(eng::Catalogue& catalogue);

}  // namespace vantrel::app
