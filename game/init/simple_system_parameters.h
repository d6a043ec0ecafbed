#pragma once

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"

namespace quellon::ProjectInitializer {

// Designer settings of the template game system.
class SimpleSystemParameters : public eng::Asset, public Commons::Init::ISystemParameters {
  public:
    float dummyParam = 0.0f;
};

}  // namespace quellon::ProjectInitializer
