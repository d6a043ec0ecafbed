/*
 * Appends one record to a single list for each analytics call, filling just the fields that the
 * operation uses; Events and Journal derive their views from that list.
 */
#include "support/recording_analytics.h"

namespace testsupport {

RecordingAnalytics::RecordingAnalytics() {
    eng::platform::AnalyticsClient::Install(this);
}

RecordingAnalytics::~RecordingAnalytics() {
    // Passes null, not an earlier client: nothing here remembers one.
    eng::platform::AnalyticsClient::Install(nullptr);
}

void RecordingAnalytics::Initialize(std::string_view apiKey) {
    calls_.push_back({.operation = "Initialize", .text = std::string(apiKey)});
}

void RecordingAnalytics::SetLoggingEnabled(bool enabled) {
    calls_.push_back({.operation = "SetLoggingEnabled", .enabled = enabled});
}

void RecordingAnalytics::SetSessionTrackingEnabled(bool enabled) {
    calls_.push_back({.operation = "SetSessionTrackingEnabled", .enabled = enabled});
}

void RecordingAnalytics::LogEvent(std::string_view eventName,
                                  const eng::platform::AnalyticsParameters* parameters) {
    Call call{.operation = "LogEvent", .text = std::string(eventName), .parametersAddress = parameters};
    // The map is copied so that later changes by the caller do not reach the record; the stored
    // address is for comparison, not for reading through.
    if (parameters != nullptr) call.parameters = *parameters;
    // call is moved from here, so the shared journal line below is built from eventName.
    calls_.push_back(std::move(call));
    if (sharedJournal != nullptr) sharedJournal->push_back("Analytics " + std::string(eventName));
}

std::vector<RecordingAnalytics::Call> RecordingAnalytics::Events() const {
    std::vector<Call> events;
    for (const Call& call : calls_) {
        // Copies the record, so the result stays valid after Clear.
        if (call.operation == "LogEvent") events.push_back(call);
    }
    return events;
}

std::vector<std::string> RecordingAnalytics::Journal() const {
    std::vector<std::string> journal;
    for (const Call& call : calls_) {
        journal.push_back(call.operation == "LogEvent" ? "LogEvent " + call.text : call.operation);
    }
    return journal;
}

}  // namespace testsupport
