/*
 * Sends two pulses through the process-wide haptic device without installing one, and reads back
 * the log lines they leave.
 */
#include "platform/haptics/logging_haptic_device.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace eng::platform {
namespace {

TEST(LoggingHapticDeviceTest, IsTheDefaultDeviceAndNamesEachPulseAtDebugLevel) {
    ScopedLogCapture log;
    HapticDevice::Instance().Trigger(FeedbackType::ImpactMedium);
    HapticDevice::Instance().Trigger(FeedbackType::ImpactHeavy);

    // Ends the test on a wrong count, before the indexing below could run out of range.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.Entries()[0].message, "[Haptics] ImpactMedium");
    EXPECT_EQ(log.Entries()[1].message, "[Haptics] ImpactHeavy");
}

}  // namespace
}  // namespace eng::platform
