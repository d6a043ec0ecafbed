#pragma once

namespace quellon::Commons::Utility::Singleton {

// Base of the plain classes Singleton<T> makes; Initialize() runs once, right after construction.
class SingletonBase {
  public:
    SingletonBase() = default;
    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;
    virtual ~SingletonBase() = default;

    virtual void Initialize() {}
};

}  // namespace quellon::Commons::Utility::Singleton
