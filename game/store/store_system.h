#pragma once

#include <memory>

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"

namespace quellon::Vantrel::Store {

// Stand-in: the store's behaviour arrives with the store work.
class StoreSystem {
  public:
    struct Settings : Commons::Init::ISystemParameters {
        std::shared_ptr<eng::Asset> dataHolder;  // the skin catalogue
        int levelCountForNewSkinUnlock = 0;      // levels per free-skin cycle, at least 1
    };

    static inline bool IsInitialized = false;
};

}  // namespace quellon::Vantrel::Store
