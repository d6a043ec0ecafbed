#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

namespace detail {
template <class Fn>
class HandlerList;
}  // namespace detail

// What a Subscription releases from: the shared state of one event or request.
class SubscriptionSource {
  public:
    virtual void Remove(std::uint64_t entryId) = 0;

  protected:
    ~SubscriptionSource() = default;
};

// The handle to one subscribed handler. Move-only; releasing (or destroying) removes exactly that entry.
// It may outlive its event: it then releases nothing.
class Subscription {
  public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Safe to call twice, after the event is gone, and from inside a handler of the same event.
    void Release();
    // Subscribed and the event still exists.
    bool Active() const { return !source_.expired(); }

  private:
    template <class Fn>
    friend class detail::HandlerList;
    Subscription(std::weak_ptr<SubscriptionSource> source, std::uint64_t entryId)
        : source_(std::move(source)), entryId_(entryId) {}

    std::weak_ptr<SubscriptionSource> source_;
    std::uint64_t entryId_ = 0;
};

// Tokens an owner keeps together and drops at once (CleanUp, disable).
class SubscriptionSet {
  public:
    void Add(Subscription&& subscription) { subscriptions_.push_back(std::move(subscription)); }
    void ReleaseAll();

  private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace eng
