#include "engine/data/asset.h"

namespace eng {

Asset::~Asset() = default;

}  // namespace eng
