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

void PublisherSdk::Install(PublisherSdk* sdk) {
    installedSdk = sdk;
}

}  // namespace eng::platform
