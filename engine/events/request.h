#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/events/handler_list.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"

namespace eng {

template <class Signature>
class Request;

// An event whose handlers answer. Same listener contract as Event (see event.h); every handler is called
// in order and the last one to run gives the answer.
template <class R, class... A>
class Request<R(A...)> {
    static_assert(!std::is_void_v<R>, "a request without an answer is an Event");
    static_assert((!std::is_rvalue_reference_v<A> && ...), "every handler sees the same arguments");

  public:
    using Handler = std::function<R(A...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return handlers_.Add(std::move(handler), CallbackOwner::Unowned());
    }
    [[nodiscard]] Subscription Subscribe(Handler handler, WeakObject owner) {
        return handlers_.Add(std::move(handler), CallbackOwner(owner));
    }
    [[nodiscard]] Subscription Subscribe(Handler handler, std::weak_ptr<const void> owner) {
        return handlers_.Add(std::move(handler), CallbackOwner(std::move(owner)));
    }

    // std::nullopt when no handler ran.
    std::optional<R> Ask(A... args) const {
        std::optional<R> answer;
        handlers_.ForEachLive([&](const Handler& handler) { answer.emplace(handler(args...)); });
        return answer;
    }

    std::size_t Count() const { return handlers_.LiveCount(); }
    bool Empty() const { return Count() == 0; }

  private:
    detail::HandlerList<Handler> handlers_;
};

}  // namespace eng
