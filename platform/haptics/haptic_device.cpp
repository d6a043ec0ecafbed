#include "platform/haptics/haptic_device.h"

#include "platform/haptics/logging_haptic_device.h"

namespace eng::platform {

namespace {
HapticDevice* installed = nullptr;
}  // namespace

HapticDevice& HapticDevice::Instance() {
    if (installed != nullptr) return *installed;
    static LoggingHapticDevice standIn;
    return standIn;
}

void HapticDevice::Install(HapticDevice* device) {
    installed = device;
}

}  // namespace eng::platform
