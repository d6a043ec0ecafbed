/*
 * Writes analytics events to a local file, one JSON object per line. LogEvent builds the line,
 * echoes it to the debug log if logging is enabled, and appends it to the file.
 */
#include "platform/analytics/desktop_analytics_client.h"

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "platform/data_directory.h"

namespace eng::platform {

std::filesystem::path DesktopAnalyticsClient::FilePath() {
    return DataDirectory::Path() / kFileName;
}

void DesktopAnalyticsClient::Initialize(std::string_view apiKey) {
    // The key is a secret of the shipped build: say only whether there is one.
    Log::Info(apiKey.empty() ? "[Analytics] No API key: events are kept in analytics.jsonl only"
                             : "[Analytics] API key set; this build keeps events in analytics.jsonl");
}

void DesktopAnalyticsClient::SetLoggingEnabled(bool enabled) {
    loggingEnabled_ = enabled;
}

void DesktopAnalyticsClient::SetSessionTrackingEnabled(bool enabled) {
    Log::Debug(enabled ? "[Analytics] Session tracking on" : "[Analytics] Session tracking off");
}

void DesktopAnalyticsClient::LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = eventName;
    // A null map is written as {}, just like an empty one.
    line["parameters"] = parameters != nullptr ? ToJson(*parameters) : nlohmann::ordered_json::object();
    // The -1 keeps the JSON on one line. With replace, invalid UTF-8 becomes a replacement
    // character instead of an exception.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (loggingEnabled_) Log::Debug("[Analytics] " + text);

    std::error_code ignored;
    // The error_code overload reports a failure without throwing; if the file then cannot be
    // opened, the check after the write logs a warning.
    std::filesystem::create_directories(DataDirectory::Path(), ignored);
    std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
    out << text << '\n';
    // Events are never worth stopping the game for.
    if (!out) Log::Warning("[Analytics] Could not append to " + FilePath().string());
}

}  // namespace eng::platform
