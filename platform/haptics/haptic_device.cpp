/*
 * Holds the process-wide choice of haptic device: a raw pointer that must outlive its use, or a
 * logging device built on first need.
 */
#include "platform/haptics/haptic_device.h"

#include "platform/haptics/logging_haptic_device.h"

namespace eng::platform {

namespace {
HapticDevice* installedDevice = nullptr;
}  // namespace

HapticDevice& HapticDevice::Instance() {
    if (installedDevice != nullptr) return *installedDevice;
    static LoggingHapticDevice standIn;
    return standIn;
}

void HapticDevice::Install(HapticDevice* device) {
    installedDevice = device;
}

}  // namespace eng::platform
