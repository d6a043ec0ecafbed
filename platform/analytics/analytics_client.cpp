/*
 * Holds the pointer to the client in use and tests the form of API keys.
 */
#include "platform/analytics/analytics_client.h"

#include <algorithm>

#include "platform/analytics/desktop_analytics_client.h"

namespace eng::platform {

namespace {
AnalyticsClient* installedClient = nullptr;
}  // namespace

AnalyticsClient& AnalyticsClient::Instance() {
    if (installedClient != nullptr) return *installedClient;
    // Built on the first call that finds no client installed, then reused.
    static DesktopAnalyticsClient standIn;
    return standIn;
}

void AnalyticsClient::Install(AnalyticsClient* client) {
    installedClient = client;
}

bool AnalyticsClient::IsWellFormedApiKey(std::string_view apiKey) {
    // Upper-case digits fail, and so does an empty key, though Initialize accepts one.
    return apiKey.size() == 32 && std::all_of(apiKey.begin(), apiKey.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace eng::platform
