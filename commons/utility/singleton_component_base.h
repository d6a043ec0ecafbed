#pragma once

#include "engine/object/component.h"

namespace quellon::Commons::Utility::Singleton {

template <class T>
class SingletonComponent;

// Base of the scene components SingletonComponent<T> hands out.
class SingletonComponentBase : public eng::Component {
  public:
    bool initialized = false;

  protected:
    virtual void Initialize() {}

  private:
    template <class T>
    friend class SingletonComponent;
};

}  // namespace quellon::Commons::Utility::Singleton
