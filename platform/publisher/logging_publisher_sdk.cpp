#include "platform/publisher/logging_publisher_sdk.h"

#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "platform/publisher/ab_test_source.h"

namespace eng::platform {

namespace {
std::vector<std::pair<std::string, std::string>>& RunOverrides() {
    static std::vector<std::pair<std::string, std::string>> overrides;
    return overrides;
}
}  // namespace

void LoggingPublisherSdk::SetRunOverrides(std::vector<std::pair<std::string, std::string>> overrides) {
    RunOverrides() = std::move(overrides);
}

void LoggingPublisherSdk::InitializeABTest() {
    auto& record = Sorrel::Configs::ABTestRemoteConfig::Current();
    record = ReadABTestRecord(RunOverrides());
    Log::Info("[PublisherSdk] A/B test " + record.ABTestGAName + ": DifficultParameters " +
              Text::Bool(record.DifficultParameters) + ", FailWhenObjectiveNotComplete " +
              Text::Bool(record.FailWhenObjectiveNotComplete) + ", FSBeforeWinScreen " +
              Text::Bool(record.FSBeforeWinScreen));
}

void LoggingPublisherSdk::GameStarted(std::string_view level) {
    Log::Info("[PublisherSdk] Game started: level " + std::string(level));
}

void LoggingPublisherSdk::GameFinished(bool levelComplete, int score, std::string_view level,
                                       const AnalyticsParameters& properties) {
    Log::Info("[PublisherSdk] Game finished: level " + std::string(level) + ", complete " +
              Text::Bool(levelComplete) + ", score " + Text::Int(score) + ", " +
              ToJson(properties).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace eng::platform
