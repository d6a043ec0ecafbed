#pragma once

#include <memory>

#include "engine/object/object.h"

namespace eng {

// Who a deferred call (timer callback, tween or routine completion) belongs to. The call is
// skipped once its owner is gone: a freed engine object, or an expired plain object.
class CallbackOwner {
public:
    CallbackOwner() = default;  // unowned: always runs
    CallbackOwner(const Object* object) : object_(object), bound_(object != nullptr) {}
    template <class T>
    CallbackOwner(const std::shared_ptr<T>& plain) : plain_(plain), bound_(plain != nullptr), isPlain_(true) {}
    template <class T>
    CallbackOwner(const std::weak_ptr<T>& plain) : plain_(plain), bound_(true), isPlain_(true) {}

    bool Alive() const {
        if (!bound_) return true;
        return isPlain_ ? !plain_.expired() : object_.Alive();
    }

private:
    WeakObject object_;
    std::weak_ptr<const void> plain_;
    bool bound_ = false;
    bool isPlain_ = false;
};

}  // namespace eng
