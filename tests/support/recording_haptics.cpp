/*
 * Makes the recorder the current haptic device on construction and installs null on destruction.
 */
#include "support/recording_haptics.h"

namespace testsupport {

RecordingHaptics::RecordingHaptics() {
    eng::platform::HapticDevice::Install(this);
}

RecordingHaptics::~RecordingHaptics() {
    eng::platform::HapticDevice::Install(nullptr);
}

}  // namespace testsupport
