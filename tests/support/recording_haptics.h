#pragma once

#include <vector>

#include "platform/haptics/haptic_device.h"

namespace testsupport {

// Installs itself as the haptic device while it lives and records every pulse in order.
class RecordingHaptics final : public eng::platform::HapticDevice {
  public:
    RecordingHaptics();
    ~RecordingHaptics() override;
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    void Trigger(eng::platform::FeedbackType type) override { pulses_.push_back(type); }

    const std::vector<eng::platform::FeedbackType>& Pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

  private:
    std::vector<eng::platform::FeedbackType> pulses_;
};

}  // namespace testsupport
