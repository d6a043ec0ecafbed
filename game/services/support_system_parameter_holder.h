#pragma once

#include "engine/data/asset.h"
#include "game/services/support_systems.h"

namespace quellon::Vantrel::Support {

// Settings asset that carries the support systems' start-up record.
class SupportSystemParameterHolder : public eng::Asset {
  public:
    SupportSystems::Settings settings;
};

}  // namespace quellon::Vantrel::Support
