/*
 * Checks a watchdog that reports an operation's label if it is not reset within its delay. Set
 * starts a run as a timer on the fixture's service, Reset drops it, and a later Set replaces a run
 * still counting. The tests step frames to either side of the delay and read `calls`, paying most
 * attention to what a finished or abandoned run may still affect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/timer/timeout_handler.h"
#include "tests/commons/timer/timer_fixture.h"

namespace quellon::Commons::Utility::Timer::Timeout {
namespace {

using Strings = std::vector<std::string>;

class TimeoutHandlerTest : public TimerTest {
  protected:
    // Being a member of the derived fixture, the handler is built after the timer service and
    // destroyed before it.
    TimeoutHandler handler{1.0f, Record("timeout")};
};

TEST_F(TimeoutHandlerTest, ReportsTheOperationLabelOnceTheDelayRunsOut) {
    handler.Set("interstitial");
    StepSeconds(0.9);
    EXPECT_FALSE(handler.HasTimedOut());
    EXPECT_TRUE(calls.empty());

    StepSeconds(0.2);

    EXPECT_TRUE(handler.HasTimedOut());
    EXPECT_EQ(calls, (Strings{"timeout:interstitial"}));
}

TEST_F(TimeoutHandlerTest, ResetBeforeTheDelayKeepsItQuiet) {
    handler.Set("rewarded");
    StepSeconds(0.5);

    handler.Reset();
    StepSeconds(2.0);

    EXPECT_FALSE(handler.HasTimedOut());
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimerTest, ACallbackThatResetsTheHandlerStillGetsTheLabel) {
    // Declared before it is filled because the callback reaches the handler through this variable.
    std::unique_ptr<TimeoutHandler> handler;
    // As a remote-configuration provider answers its time-out: reset first, then report the label.
    handler = std::make_unique<TimeoutHandler>(0.5f, [&](const std::string& label) {
        // `label` is a reference, so the handler must not pass a string that its own Reset clears.
        handler->Reset();
        calls.push_back("timeout:" + label);
    });
    handler->Set("remote config");

    StepSeconds(1.0);

    EXPECT_EQ(calls, (Strings{"timeout:remote config"}));
    EXPECT_FALSE(handler->HasTimedOut());
}

// Watching again while a run is still counting restarts the full delay and times out once.
struct RestartCase {
    const char* name;
    bool resetFirst;
};

class TimeoutRestart : public TimeoutHandlerTest, public testing::WithParamInterface<RestartCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, TimeoutRestart,
                         testing::Values(RestartCase{"SetWhileCounting", false},
                                         RestartCase{"ResetThenSetInOneFrame", true}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

TEST_P(TimeoutRestart, TimesOutOnceAfterTheFullDelayFromTheLastSet) {
    handler.Set("first");
    StepSeconds(0.5);
    if (GetParam().resetFirst) handler.Reset();

    handler.Set("second");
    StepSeconds(0.9);
    // By now 0.5 + 0.9 = 1.4 s have passed since the first Set, so a surviving first run would
    // already have reported.
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.2);
    EXPECT_EQ(calls, (Strings{"timeout:second"}));

    StepSeconds(2.0);
    EXPECT_EQ(calls, (Strings{"timeout:second"}));
}

TEST_F(TimerTest, HandlerGoneWhileWatchingCallsNothing) {
    auto handler = std::make_unique<TimeoutHandler>(0.5f, Record("timeout"));
    handler->Set("remote config");
    Step();

    // The run is still pending at this point, and its timer must not call into the destroyed
    // handler.
    handler.reset();
    StepSeconds(1.0);

    EXPECT_TRUE(calls.empty());
}

// Once a run has timed out its id may be handed out again, so the handler must not cancel it later.
TEST_F(TimeoutHandlerTest, WatchingAgainAfterATimeOutLeavesOtherTimersAlone) {
    handler.Set("first");
    StepSeconds(1.1);
    // Restarting the counter gives the next timer the id "1", the first one handed out in this
    // test.
    ids.Reset();
    timers->RegisterTimer(0.5f, CountdownScope::Game, Record("other"), {}, unowned);

    handler.Set("second");
    // 0.6 s is past the other timer's 0.5 s but short of the handler's 1 s, so "second" is not
    // expected yet.
    StepSeconds(0.6);

    EXPECT_EQ(calls, (Strings{"timeout:first", "other:1"}));
}

}  // namespace
}  // namespace quellon::Commons::Utility::Timer::Timeout
