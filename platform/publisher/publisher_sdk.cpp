/*
 * Selects the SDK the game talks to and passes start-up subscriptions to the event inside it.
 * Install keeps a bare pointer, so the installed object must outlive its use, and nullptr brings
 * back the built-in logging SDK.
 */
#include "platform/publisher/publisher_sdk.h"

#include "platform/publisher/logging_publisher_sdk.h"

namespace eng::platform {

namespace {
PublisherSdk* installedSdk = nullptr;
}  // namespace

PublisherSdk& PublisherSdk::Instance() {
    if (installedSdk != nullptr) return *installedSdk;
    static LoggingPublisherSdk standIn;
    return standIn;
}

// Subscriptions stay with the instance they were made on, so install before anyone subscribes.
void PublisherSdk::Install(PublisherSdk* sdk) {
    installedSdk = sdk;
}

// The two overloads differ only in the owner handed to the event: an engine object here, shared
// ownership below.
eng::Subscription PublisherSdk::SubscribeInitializationFinished(std::function<void()> handler,
                                                                eng::WeakObject owner) {
    return initializationFinished_.Subscribe(std::move(handler), owner);
}

eng::Subscription PublisherSdk::SubscribeInitializationFinished(std::function<void()> handler,
                                                                std::weak_ptr<const void> owner) {
    return initializationFinished_.Subscribe(std::move(handler), std::move(owner));
}

}  // namespace eng::platform
