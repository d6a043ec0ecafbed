#include "platform/publisher/logging_publisher_sdk.h"

#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace eng::platform {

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
