#pragma once

#include <memory>

#include "engine/object/object.h"

namespace eng {

// Who a deferred call (event handler, timer callback, tween or routine completion) belongs to. The
// call is skipped once its owner is gone: a freed engine object, or an expired plain object.
class CallbackOwner {
  public:
    // Unowned: always runs.
    CallbackOwner() = default;
    // A null object pointer also means unowned (callers pass `this`).
    CallbackOwner(const Object* object)
        : kind_(object != nullptr ? Kind::Object : Kind::None), object_(object) {}
    // A handle or weak pointer that is already empty counts as gone.
    explicit CallbackOwner(WeakObject object) : kind_(Kind::Object), object_(object) {}
    CallbackOwner(std::weak_ptr<const void> plain) : kind_(Kind::Plain), plain_(std::move(plain)) {}
    template <class T>
    CallbackOwner(const std::shared_ptr<T>& plain) : CallbackOwner(std::weak_ptr<const void>(plain)) {}
    template <class T>
    CallbackOwner(const std::weak_ptr<T>& plain) : CallbackOwner(std::weak_ptr<const void>(plain)) {}

    bool Alive() const {
        switch (kind_) {
            case Kind::None:
                return true;
            case Kind::Object:
                return object_.Alive();
            case Kind::Plain:
                return !plain_.expired();
        }
        return false;
    }

  private:
    enum class Kind { None, Object, Plain };
    Kind kind_ = Kind::None;
    WeakObject object_;
    std::weak_ptr<const void> plain_;
};

}  // namespace eng
