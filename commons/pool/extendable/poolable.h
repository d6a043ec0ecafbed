#pragma once

namespace quellon::Commons::Pool::Extendable {

// An element a pool keeps: initialised once when made, then put to sleep, woken and reset as it goes
// in and out of the idle queue.
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    virtual void InitElement() = 0;
    virtual void SleepElement() = 0;
    virtual void WakeElement() = 0;
    virtual void ResetElement() = 0;
};

}  // namespace quellon::Commons::Pool::Extendable
