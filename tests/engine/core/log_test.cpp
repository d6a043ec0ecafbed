/*
 * Checks the log facade, which passes entries to one process-wide sink, and the sinks that can
 * stand behind it: one writes tagged lines to a stream, another records entries for assertions and
 * can forward them. A scoped capture takes over the facade for its lifetime and hands back the
 * sink it found. Tests that install a local sink themselves reset the facade with null before that
 * sink is destroyed.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/object/object.h"

namespace eng {
namespace {

TEST(StreamLogSinkTest, WritesOneTaggedLinePerEntry) {
    std::ostringstream out;
    StreamLogSink sink(out);
    const Object hoop("Hoop");
    sink.Write(LogLevel::Debug, "d", nullptr);
    sink.Write(LogLevel::Info, "i", nullptr);
    // A non-null context adds the object's name in brackets; the entries with a null context get
    // no suffix.
    sink.Write(LogLevel::Warning, "w", &hoop);
    sink.Write(LogLevel::Error, "e", nullptr);
    EXPECT_EQ(out.str(), "[debug] d\n[info] i\n[warning] w (context: Hoop)\n[error] e\n");
}

TEST(LogTest, FacadeSendsEachLevelToTheInstalledSink) {
    CapturingLogSink sink;
    Log::SetSink(&sink);
    const Object ball("Ball");
    Log::Debug("one");
    Log::Info("two", &ball);
    Log::Warning("three");
    Log::Error("four");
    // Reset ahead of the ASSERT, which returns from the test when it fails and would leave the
    // facade holding a dead sink.
    Log::SetSink(nullptr);

    ASSERT_EQ(sink.Entries().size(), 4u);
    EXPECT_EQ(sink.Entries()[0].level, LogLevel::Debug);
    EXPECT_EQ(sink.Entries()[1].level, LogLevel::Info);
    EXPECT_EQ(sink.Entries()[1].message, "two");
    EXPECT_EQ(sink.Entries()[1].contextName, "Ball");
    EXPECT_EQ(sink.Entries()[0].contextName, "");
    EXPECT_EQ(sink.Entries()[2].level, LogLevel::Warning);
    EXPECT_EQ(sink.Entries()[3].level, LogLevel::Error);
}

TEST(LogTest, NullSinkRestoresTheStderrSink) {
    CapturingLogSink sink;
    Log::SetSink(&sink);
    Log::SetSink(nullptr);
    EXPECT_NE(dynamic_cast<StreamLogSink*>(&Log::Sink()), nullptr);
    Log::Info("to stderr");
    EXPECT_TRUE(sink.Entries().empty());
}

TEST(CapturingLogSinkTest, ContainsAndCountFilterByLevel) {
    CapturingLogSink sink;
    sink.Write(LogLevel::Warning, "score lost", nullptr);
    sink.Write(LogLevel::Info, "score saved", nullptr);
    sink.Write(LogLevel::Info, "ready", nullptr);

    // Without a level argument, an entry of any level matches.
    EXPECT_TRUE(sink.Contains("lost"));
    EXPECT_TRUE(sink.Contains("score", LogLevel::Info));
    EXPECT_FALSE(sink.Contains("lost", LogLevel::Info));
    EXPECT_FALSE(sink.Contains("missing"));
    EXPECT_EQ(sink.Count(LogLevel::Info), 2);
    EXPECT_EQ(sink.Count(LogLevel::Error), 0);

    sink.Clear();
    EXPECT_FALSE(sink.Contains("score"));
}

TEST(CapturingLogSinkTest, ForwardsEntriesWhenGivenASink) {
    CapturingLogSink downstream;
    CapturingLogSink sink(&downstream);
    const Object rim("Rim");
    sink.Write(LogLevel::Error, "broken", &rim);
    ASSERT_EQ(downstream.Entries().size(), 1u);
    EXPECT_EQ(downstream.Entries()[0].message, "broken");
    EXPECT_EQ(downstream.Entries()[0].contextName, "Rim");
}

TEST(ScopedLogCaptureTest, CapturesWhileAliveThenRestoresThePreviousSink) {
    CapturingLogSink outer;
    Log::SetSink(&outer);
    {
        // Its destructor at the closing brace puts outer back, which is why "after" is the one
        // entry outer holds.
        ScopedLogCapture capture;
        Log::Warning("inside");
        EXPECT_TRUE(capture.Contains("inside", LogLevel::Warning));
    }
    Log::Warning("after");
    Log::SetSink(nullptr);

    ASSERT_EQ(outer.Entries().size(), 1u);
    EXPECT_EQ(outer.Entries()[0].message, "after");
}

TEST(ScopedLogCaptureTest, NestedCapturesUnwindInOrder) {
    ScopedLogCapture outer;
    {
        ScopedLogCapture inner;
        Log::Info("inner");
        // The inner capture keeps its entries to itself and does not forward them to the one it
        // replaced.
        EXPECT_FALSE(outer.Contains("inner"));
    }
    Log::Info("outer");
    EXPECT_TRUE(outer.Contains("outer"));
}

}  // namespace
}  // namespace eng
