#pragma once

#include <filesystem>

#include "platform/analytics/analytics_client.h"

namespace eng::platform {

// Appends every event as one JSON line, {"event": name, "parameters": {...}}, to "analytics.jsonl" in
// the data directory. Nothing leaves the device, whatever the key.
class DesktopAnalyticsClient final : public AnalyticsClient {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static std::filesystem::path FilePath();

    void Initialize(std::string_view apiKey) override;
    void SetLoggingEnabled(bool enabled) override;
    void SetSessionTrackingEnabled(bool enabled) override;
    void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) override;

  private:
    bool loggingEnabled_ = false;
};

}  // namespace eng::platform
