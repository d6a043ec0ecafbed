/*
 * Checks timers that survive a restart by storing wall-clock time, and the date value that holds
 * such a time. Two clocks matter: `wallClock` is moved by hand to imitate time away, while
 * stepping frames moves the engine clock that counts a registered timer down. Registering with
 * true reads the saved state back, and with false begins a new run. End and clock-fault callbacks
 * both write to `calls`, so one list shows which ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/timer/persistent_timer.h"
#include "commons/timer/serializable_date_time.h"
#include "tests/commons/timer/timer_fixture.h"

namespace quellon::Commons::Utility::Timer {
namespace {

using Strings = std::vector<std::string>;

class PersistentTimerTest : public TimerTest {
  protected:
    // Both recorded callbacks share one list and differ by prefix, so a timer "saved" leaves
    // "end:saved" or "faulplay:saved". The seconds callback stays empty unless a test passes one.
    std::shared_ptr<PersistentTimer> MakeTimer(std::string id, float duration,
                                               WholeSecondsCallback secondCallback = {}) {
        return std::make_shared<PersistentTimer>(std::move(id), duration, CountdownScope::Game, true,
                                                 Record("end"), TimerProgressCallback{},
                                                 std::move(secondCallback), Record("faulplay"), unowned);
    }
};

// The game saved a 10 s timer, was away, and reads it back.
struct RestoreCase {
    const char* name;
    double awaySeconds;
    float remaining;
    int remainingWholeSecs;
    Strings callsRightAfterRestore;
    // The list is not cleared between the two checks, so this holds the calls made during the
    // restore as well.
    Strings callsOneFrameLater;
};

class PersistentRestore : public PersistentTimerTest, public testing::WithParamInterface<RestoreCase> {};

// Remaining is 10 minus the seconds away, with no clamping: 10 - 4 = 6, 10 - 20 = -10, and 10 + 60
// = 70. A remainder above the duration is what reveals a clock set back.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersistentRestore,
    testing::Values(RestoreCase{"ClockMovedOn", 4.0, 6.0f, 6, {}, {}},
                    RestoreCase{"AwayLongerThanTheTimer", 20.0, -10.0f, -10, {}, {"end:saved"}},
                    RestoreCase{"ClockSetBack", -60.0, 70.0f, 70, {"faulplay:saved"}, {"faulplay:saved"}}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return info.param.name; });

TEST_P(PersistentRestore, ChargesTheTimeAwayAndCatchesAClockSetBack) {
    auto timer = MakeTimer("saved", 10.0f);
    timer->SetConditions(false);
    timer->Save();
    wallClock.AdvanceSeconds(GetParam().awaySeconds);

    timers->RegisterPersistentTimer(timer, true);

    EXPECT_NEAR(timer->Remaining(), GetParam().remaining, 1e-3f);
    EXPECT_EQ(timer->RemainingWholeSecs(), GetParam().remainingWholeSecs);
    EXPECT_EQ(calls, GetParam().callsRightAfterRestore);
    // An overdue timer is not ended by the restore itself; its end callback waits for the next
    // frame's pass.
    Step();
    EXPECT_EQ(calls, GetParam().callsOneFrameLater);
}

TEST_F(PersistentTimerTest, FreshStartStampsTheStartAndRunsInRealTime) {
    eng::Time::SetScale(0.0f);
    auto timer = MakeTimer("fresh", 0.5f);

    timers->RegisterPersistentTimer(timer, false);
    StepSeconds(0.6);

    // Stepping leaves the manual wall clock where it was, so it still shows the moment of
    // registration.
    EXPECT_EQ(timer->Start(), wallClock.UtcNow());
    EXPECT_EQ(calls, (Strings{"end:fresh"}));
}

TEST_F(PersistentTimerTest, AnnouncesEachWholeSecondLeft) {
    std::vector<float> wholeSeconds;
    auto timer = MakeTimer("counting", 3.0f,
                           [&](const std::string&, float seconds) { wholeSeconds.push_back(seconds); });
    EXPECT_EQ(timer->RemainingWholeSecs(), 3);

    timers->RegisterPersistentTimer(timer, false);
    StepSeconds(3.2);

    // The starting value 3 is not announced, only the drops to 2, 1 and 0, the last of them as the
    // timer ends.
    EXPECT_EQ(wholeSeconds, (std::vector<float>{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(calls, (Strings{"end:counting"}));
}

TEST_F(PersistentTimerTest, DisablingTheServiceSavesEveryPersistentTimer) {
    Strings saved;
    for (const char* id : {"a", "b"}) {
        auto timer = MakeTimer(id, 10.0f);
        timer->SetOnSave([&](PersistentTimer& savedTimer) { saved.push_back(savedTimer.Id()); });
        timers->RegisterPersistentTimer(timer, false);
    }

    // No test code calls Save here; disabling the service has to do it, in order of registration.
    timers->SetEnabled(false);

    EXPECT_EQ(saved, (Strings{"a", "b"}));
}

TEST_F(PersistentTimerTest, ReconnectReplacesTheCallbacks) {
    auto timer = MakeTimer("stored", 0.25f);

    // The "end" callback from MakeTimer must be gone afterwards, or "end:stored" would appear in
    // `calls`.
    EXPECT_EQ(timer->Reconnect(Record("reconnected"), {}, {}, {}), "stored");
    timers->RegisterPersistentTimer(timer, false);
    StepSeconds(0.5);

    EXPECT_EQ(calls, (Strings{"reconnected:stored"}));
}

struct DateCase {
    const char* name;
    eng::DateTime value;
};

class SerializableDateTimeRoundTrip : public testing::TestWithParam<DateCase> {};

// The cases cover three date kinds and both ends of the tick range, where a kind mark overlapping
// the ticks would show.
INSTANTIATE_TEST_SUITE_P(
    Dates, SerializableDateTimeRoundTrip,
    testing::Values(DateCase{"Utc", eng::DateTime(2024, 2, 29, 23, 59, 58, 123, eng::DateTimeKind::Utc)},
                    DateCase{"Local", eng::DateTime(2012, 9, 5, 8, 30, 0, 0, eng::DateTimeKind::Local)},
                    DateCase{"Earliest", eng::DateTime(0, eng::DateTimeKind::Unspecified)},
                    DateCase{"Latest", eng::DateTime(eng::DateTime::kMaxTicks, eng::DateTimeKind::Utc)}),
    [](const testing::TestParamInfo<DateCase>& info) { return info.param.name; });

TEST_P(SerializableDateTimeRoundTrip, KeepsTicksAndKind) {
    const SerializableDateTime stored(GetParam().value);
    SerializableDateTime readBack;
    // Just the one integer is carried over, so ticks and kind must both be recoverable from it.
    readBack.binaryValue = stored.binaryValue;

    EXPECT_EQ(readBack.Value().Ticks(), GetParam().value.Ticks());
    EXPECT_EQ(readBack.Value().Kind(), GetParam().value.Kind());
}

TEST(SerializableDateTime, StoresUtcWithTheKindInTheTopBits) {
    const eng::DateTime utc(2020, 1, 1, 0, 0, 0, 0, eng::DateTimeKind::Utc);

    const SerializableDateTime stored(utc);

    // Bit 62 marks UTC and the ticks lie below it, so the OR changes neither part.
    EXPECT_EQ(stored.binaryValue, utc.Ticks() | (std::int64_t{1} << 62));
}

}  // namespace
}  // namespace quellon::Commons::Utility::Timer
