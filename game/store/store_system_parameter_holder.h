#pragma once

#include "engine/data/asset.h"
#include "game/store/store_system.h"

namespace quellon::Vantrel::Store {

// Settings asset that carries the store's start-up record.
class StoreSystemParameterHolder : public eng::Asset {
  public:
    StoreSystem::Settings settings;
};

}  // namespace quellon::Vantrel::Store
