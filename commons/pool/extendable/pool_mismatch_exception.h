#pragma once

#include <string>

#include "engine/core/errors.h"

namespace quellon::Commons::Pool::Extendable {

// A pool template without the element component the pool hands out.
class PoolMismatchException : public eng::ApplicationError {
  public:
    explicit PoolMismatchException(const std::string& message) : eng::ApplicationError(message) {}
};

}  // namespace quellon::Commons::Pool::Extendable
