#include "engine/events/subscription.h"

namespace eng {

Subscription::Subscription(Subscription&& other) noexcept
    : source_(std::move(other.source_)), entryId_(other.entryId_) {
    other.source_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Release();
        source_ = std::move(other.source_);
        entryId_ = other.entryId_;
        other.source_.reset();
    }
    return *this;
}

Subscription::~Subscription() {
    Release();
}

void Subscription::Release() {
    // Clear the token before removing: dropping the handler may destroy whatever holds this token.
    const std::shared_ptr<SubscriptionSource> source = source_.lock();
    source_.reset();
    if (source) {
        source->Remove(entryId_);
    }
}

void SubscriptionSet::ReleaseAll() {
    // Move out first: destroying a handler may run code that adds to this set again.
    std::vector<Subscription> released = std::move(subscriptions_);
    subscriptions_.clear();
}

}  // namespace eng
