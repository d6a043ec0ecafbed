#pragma once

#include <exception>

#include "engine/core/errors.h"

namespace quellon::Commons::Pool::Extendable {

// Buffering a pool whose parameters cannot work, or hashing a poolable whose object is gone.
class PoolNotReadyException : public eng::ApplicationError {
  public:
    PoolNotReadyException();

    // An invalid-operation error.
    const std::exception_ptr& Inner() const { return inner; }

  private:
    std::exception_ptr inner;
};

}  // namespace quellon::Commons::Pool::Extendable
