#pragma once

#include <string>
#include <string_view>

#include "engine/core/errors.h"

namespace quellon::Commons::Init {

// Marks everything that can be handed to a system's creation.
class ISystemParameters {
  public:
    virtual ~ISystemParameters() = default;

  protected:
    ISystemParameters() = default;
    ISystemParameters(const ISystemParameters&) = default;
    ISystemParameters& operator=(const ISystemParameters&) = default;
};

// The checked cast every system's Create starts with: a missing object or one of another class is a
// configuration fault of the start-up scene.
template <class T>
T& SystemParametersAs(ISystemParameters* parameters, std::string_view expectedType) {
    if (parameters == nullptr) {
        throw eng::InvalidCastError("System parameters missing, expected " + std::string(expectedType));
    }
    auto* typed = dynamic_cast<T*>(parameters);
    if (typed == nullptr) {
        throw eng::InvalidCastError("Unable to cast system parameters to " + std::string(expectedType));
    }
    return *typed;
}

}  // namespace quellon::Commons::Init
