/*
 * Gives the two pool errors their fixed messages and attaches to each an invalid-operation error
 * as its cause, which callers read through Inner.
 */
#include "commons/pool/extendable/pool_not_ready_exception.h"
#include "commons/pool/extendable/pool_overcapacity_exception.h"

namespace quellon::Commons::Pool::Extendable {

namespace {

// Wraps the error in an exception_ptr without throwing it, so a handler can later rethrow the
// cause with its own type.
std::exception_ptr InvalidOperation() {
    return std::make_exception_ptr(
        eng::InvalidOperationError("Operation is not valid due to the current state of the object."));
}

}  // namespace

// The trailing space is part of the message other tools match on.
PoolNotReadyException::PoolNotReadyException()
    : eng::ApplicationError(
          "Pool hasn't been properly setup. Max capacity should be greater or equal to max "
          "element count and max element count should be bigger than 0 "),
      inner(InvalidOperation()) {}

PoolOvercapacityException::PoolOvercapacityException()
    : eng::ApplicationError(
          "Cannot provide more objects than maxCapacity. Consider increasing pool max capacity."),
      inner(InvalidOperation()) {}

}  // namespace quellon::Commons::Pool::Extendable
