#pragma once

#include <memory>

#include "engine/object/object.h"

namespace eng {

// Who a deferred call (event handler, timer callback, tween or routine completion) belongs to. The
// call is skipped once its owner is gone: a freed engine object, or an expired plain object. There is
// no default: a call that captures its owner must name it, and every null form reads as gone.
class CallbackOwner {
  public:
    // For the rare call that captures nothing that can go away: it always runs.
    static CallbackOwner Unowned() { return CallbackOwner(Kind::None); }

    // Callers pass `this`. A null pointer is an owner already gone, as for events.
    CallbackOwner(const Object* object) : kind_(Kind::Object), object_(object) {}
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
    explicit CallbackOwner(Kind kind) : kind_(kind) {}

    Kind kind_;
    WeakObject object_;
    std::weak_ptr<const void> plain_;
};

}  // namespace eng
