#include "platform/publisher/publisher_sdk.h"

#include "platform/publisher/logging_publisher_sdk.h"

namespace eng::platform {

namespace {
PublisherSdk* installed = nullptr;
}  // namespace

PublisherSdk& PublisherSdk::Instance() {
    if (installed != nullptr) return *installed;
    static LoggingPublisherSdk standIn;
    return standIn;
}

void PublisherSdk::Install(PublisherSdk* sdk) {
    installed = sdk;
}

}  // namespace eng::platform
