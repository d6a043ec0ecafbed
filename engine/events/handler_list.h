#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/events/subscription.h"
#include "engine/object/owner.h"

namespace eng::detail {

// The copy-on-write handler list behind Event and Request. Reading takes the current immutable list;
// every change builds a new one, so a raise in progress keeps walking the list it started with.
template <class Fn>
class HandlerList {
  public:
    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    HandlerList(HandlerList&&) noexcept = default;
    HandlerList& operator=(HandlerList&&) noexcept = default;

    Subscription Add(Fn fn, CallbackOwner owner) {
        if (!fn) {
            return Subscription();
        }
        if (!state_) {
            state_ = std::make_shared<State>();
        }
        const std::uint64_t id = state_->Add(std::move(fn), std::move(owner));
        return Subscription(state_, id);
    }

    // Calls `call(fn)` for each handler whose owner is still there, checked just before its turn.
    template <class Call>
    void ForEachLive(Call&& call) const {
        if (!state_) {
            return;
        }
        const std::shared_ptr<const Entries> entries = state_->entries;
        if (!entries) {
            return;
        }
        for (const Entry& entry : *entries) {
            if (entry.owner.Alive()) {
                call(*entry.fn);
            }
        }
    }

    std::size_t LiveCount() const {
        std::size_t count = 0;
        ForEachLive([&count](const Fn&) { ++count; });
        return count;
    }

  private:
    struct Entry {
        std::uint64_t id = 0;
        CallbackOwner owner;
        // Shared between list versions so a stateful handler stays one object across copies.
        std::shared_ptr<const Fn> fn;
    };
    using Entries = std::vector<Entry>;

    // Held by the event and weakly by its tokens, so a token can outlive the event.
    struct State final : SubscriptionSource {
        std::shared_ptr<const Entries> entries;
        static constexpr std::uint64_t kNoEntry = 0;
        std::uint64_t nextId = kNoEntry + 1;

        std::uint64_t Add(Fn fn, CallbackOwner owner) {
            // Take the id first: replacing the list may destroy dropped handlers, which may subscribe again.
            const std::uint64_t id = nextId++;
            Entries next = LiveEntriesExcept(kNoEntry);
            next.push_back(Entry{id, std::move(owner), std::make_shared<const Fn>(std::move(fn))});
            entries = std::make_shared<const Entries>(std::move(next));
            return id;
        }

        void Remove(std::uint64_t entryId) override {
            if (!entries) {
                return;
            }
            const auto matches = [entryId](const Entry& entry) { return entry.id == entryId; };
            if (std::none_of(entries->begin(), entries->end(), matches)) {
                return;
            }
            Entries next = LiveEntriesExcept(entryId);
            entries = next.empty() ? nullptr : std::make_shared<const Entries>(std::move(next));
        }

        // Entries whose owner is gone can never run again, so each rebuild drops them.
        Entries LiveEntriesExcept(std::uint64_t entryId) const {
            Entries live;
            if (!entries) {
                return live;
            }
            live.reserve(entries->size() + 1);
            for (const Entry& entry : *entries) {
                if (entry.id != entryId && entry.owner.Alive()) {
                    live.push_back(entry);
                }
            }
            return live;
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace eng::detail
