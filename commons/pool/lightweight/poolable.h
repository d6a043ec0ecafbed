#pragma once

#include <string>

namespace quellon::Commons::Pool::Lightweight {

// An object the lightweight pool keeps under its key between uses.
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    virtual void Initialize() = 0;
    virtual void PrepareForUse() = 0;
    virtual void PrepareForPool() = 0;
    virtual const std::string& Key() const = 0;
};

}  // namespace quellon::Commons::Pool::Lightweight
