#pragma once

#include <memory>

#include "commons/init/system_parameters.h"

namespace quellon::ProjectInitializer {

// The template a game-specific system starts from.
class SimpleSystem {
  public:
    // The parameters must be SimpleSystemParameters (otherwise an invalid-cast error).
    static std::unique_ptr<SimpleSystem> Create(Commons::Init::ISystemParameters* parameters);

    void Initialize(float gameSpecificParameter);

    float myParameter = 0.0f;
};

}  // namespace quellon::ProjectInitializer
