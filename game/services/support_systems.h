#pragma once

#include "commons/init/system_parameters.h"

namespace quellon::Vantrel::Support {

// Stand-in: the support systems' behaviour arrives with the remote-configuration work.
class SupportSystems {
  public:
    struct Settings : Commons::Init::ISystemParameters {};

    static inline bool IsInitialized = false;
};

}  // namespace quellon::Vantrel::Support
