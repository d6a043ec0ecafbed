#pragma once

#include <exception>

#include "engine/core/errors.h"

namespace quellon::Commons::Pool::Extendable {

// Every element the pool may own is handed out.
class PoolOvercapacityException : public eng::ApplicationError {
  public:
    PoolOvercapacityException();

    // An invalid-operation error.
    const std::exception_ptr& Inner() const { return inner; }

  private:
    std::exception_ptr inner;
};

}  // namespace quellon::Commons::Pool::Extendable
