#include "platform/publisher/logging_publisher_sdk.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace eng::platform {
namespace {

TEST(LoggingPublisherSdkTest, IsTheDefaultSdkAndReportsEachGameAtInfoLevel) {
    ScopedLogCapture log;
    PublisherSdk::Instance().GameStarted("1");
    PublisherSdk::Instance().GameFinished(
        false, 0, "1",
        {{"Level_Number", 1}, {"Mission_Type", std::string("Passes")}, {"Mission_Completed", false}});

    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].message, "[PublisherSdk] Game started: level 1");
    EXPECT_EQ(log.Entries()[1].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[1].message,
              "[PublisherSdk] Game finished: level 1, complete False, score 0, "
              "{\"Level_Number\":1,\"Mission_Type\":\"Passes\",\"Mission_Completed\":false}");
}

}  // namespace
}  // namespace eng::platform
