/*
 * Turns a pulse into a debug log line through FeedbackTypeName, with no other effect.
 */
#include "platform/haptics/logging_haptic_device.h"

#include <string>

#include "engine/core/log.h"

namespace eng::platform {

void LoggingHapticDevice::Trigger(FeedbackType type) {
    Log::Debug("[Haptics] " + std::string(FeedbackTypeName(type)));
}

}  // namespace eng::platform
