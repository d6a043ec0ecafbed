#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_client.h"

namespace testsupport {

// Installs itself as the analytics client while it lives and records every call in order.
// AnalyticsController sets the client up only when it is first created, once per process (ctest runs
// each test in a process of its own), so create this before anything reads its Instance().
class RecordingAnalytics final : public eng::platform::AnalyticsClient {
  public:
    struct Call {
        // "Initialize", "SetLoggingEnabled", "SetSessionTrackingEnabled" or "LogEvent".
        std::string operation{};
        // The key for Initialize, the event name for LogEvent.
        std::string text{};
        bool enabled = false;
        // LogEvent: a copy of the map, nothing when the event had none.
        std::optional<eng::platform::AnalyticsParameters> parameters{};
        // LogEvent: where the map was, to check that one map object went to several services.
        const eng::platform::AnalyticsParameters* parametersAddress = nullptr;
    };

    RecordingAnalytics();
    ~RecordingAnalytics() override;
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    void Initialize(std::string_view apiKey) override;
    void SetLoggingEnabled(bool enabled) override;
    void SetSessionTrackingEnabled(bool enabled) override;
    void LogEvent(std::string_view eventName, const eng::platform::AnalyticsParameters* parameters) override;

    const std::vector<Call>& Calls() const { return calls_; }
    // The LogEvent calls alone.
    std::vector<Call> Events() const;
    // Operation names in order, with the event name for LogEvent: "LogEvent LEVEL_STARTED".
    std::vector<std::string> Journal() const;
    void Clear() { calls_.clear(); }

    // When set, each LogEvent also appends "Analytics <event>" here, so a test can order it against
    // other services' calls.
    std::vector<std::string>* sharedJournal = nullptr;

  private:
    std::vector<Call> calls_;
};

}  // namespace testsupport
