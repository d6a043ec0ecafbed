#pragma once

#include "platform/haptics/feedback_type.h"

namespace eng::platform {

// The device that produces haptic pulses. The game reaches the one in use through Instance(); tests
// install a recording one.
class HapticDevice {
  public:
    // The installed device, or the logging stand-in when none is.
    static HapticDevice& Instance();
    // Not owned; nullptr restores the logging stand-in.
    static void Install(HapticDevice* device);

    virtual ~HapticDevice() = default;

    virtual void Trigger(FeedbackType type) = 0;
};

}  // namespace eng::platform
