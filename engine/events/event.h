#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/events/handler_list.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"

namespace eng {

// Listener contract for Event and Request (code relies on every line):
// - Handlers run synchronously, in subscription order. The same function subscribed twice runs twice.
// - A raise walks a snapshot of the list taken when it starts: a handler added during a raise first runs
//   on the next raise; one removed during a raise still runs in this one. A nested raise of the same event
//   takes its own, newer snapshot.
// - A handler with an owner (WeakObject or weak_ptr) is skipped once the owner is gone, checked right
//   before its turn, so an owner freed by an earlier handler of the same raise is already skipped. Its
//   token need not be released. A null owner counts as gone; subscribing an empty function adds nothing.
// - The Subscription token releases exactly its own entry. It may be released twice, from inside a
//   handler, or after the event is destroyed (it then does nothing).
// - The event may be destroyed by one of its own handlers; the raise finishes over its snapshot.
// - A handler's exception propagates to the raiser and skips the rest of that raise; the list stays as
//   the handlers left it.
// - Raise does not allocate. Subscribing and releasing build a new list.
template <class... A>
class Event {
    static_assert((!std::is_rvalue_reference_v<A> && ...), "every handler sees the same arguments");

  public:
    using Handler = std::function<void(A...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return handlers_.Add(std::move(handler), CallbackOwner::Unowned());
    }
    [[nodiscard]] Subscription Subscribe(Handler handler, WeakObject owner) {
        return handlers_.Add(std::move(handler), CallbackOwner(owner));
    }
    [[nodiscard]] Subscription Subscribe(Handler handler, std::weak_ptr<const void> owner) {
        return handlers_.Add(std::move(handler), CallbackOwner(std::move(owner)));
    }

    void Raise(A... args) const {
        handlers_.ForEachLive([&](const Handler& handler) { handler(args...); });
    }

    // Handlers a raise would call now (owners still there).
    std::size_t Count() const { return handlers_.LiveCount(); }
    bool Empty() const { return Count() == 0; }

  private:
    detail::HandlerList<Handler> handlers_;
};

}  // namespace eng
