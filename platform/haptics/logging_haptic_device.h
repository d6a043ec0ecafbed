#pragma once

#include "platform/haptics/haptic_device.h"

namespace eng::platform {

// Desktops have no motor: each pulse becomes a debug line, "[Haptics] ImpactHeavy".
class LoggingHapticDevice final : public HapticDevice {
  public:
    void Trigger(FeedbackType type) override;
};

}  // namespace eng::platform
