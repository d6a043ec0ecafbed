/*
 * Checks a logging wrapper whose behaviour is fixed at compile time. With VANTREL_DEVELOPMENT
 * defined the calls must reach the log at their own level; without it the same calls must leave no
 * entry. Only one of the two groups of tests exists in a given build.
 */
#include "commons/utility/debug_wrapper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/object.h"

namespace quellon::Commons::Utility {
namespace {

#ifdef VANTREL_DEVELOPMENT

TEST(DebugWrapperTest, DevelopmentBuildLogsAtTheMatchingLevel) {
    eng::ScopedLogCapture capture;
    const eng::Object net("Net");
    DebugWrapper::Log("info line", &net);
    DebugWrapper::LogWarning("warning line");
    DebugWrapper::LogError("error line");

    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].level, eng::LogLevel::Info);
    // The object passed with the message shows up in the entry by its name.
    EXPECT_EQ(capture.Entries()[0].contextName, "Net");
    EXPECT_TRUE(capture.Contains("warning line", eng::LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("error line", eng::LogLevel::Error));
}

TEST(DebugWrapperTest, AssertWarnsOnlyWhenTheConditionFails) {
    eng::ScopedLogCapture capture;
    DebugWrapper::Assert(true, "fine");
    DebugWrapper::Assert(false, "broken");
    // One entry in total proves that the passing assert stayed silent.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("broken", eng::LogLevel::Warning));
}

#else

TEST(DebugWrapperTest, ReleaseBuildLogsNothing) {
    eng::ScopedLogCapture capture;
    DebugWrapper::Log("info line");
    DebugWrapper::LogWarning("warning line");
    DebugWrapper::LogError("error line");
    DebugWrapper::Assert(false, "broken");
    EXPECT_TRUE(capture.Entries().empty());
}

#endif

}  // namespace
}  // namespace quellon::Commons::Utility
