/*
 * Checks a hand-set clock, the facade that reads whichever clock is installed, and the system
 * clock's local time under chosen time zones. Local time is UTC plus an offset, and the two differ
 * in Kind even where they compare equal. The installed source and the TZ variable belong to the
 * whole process, so the fixture and the zone guard restore them.
 */
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace eng {

namespace {

TEST(ManualWallClockTest, MovesOnlyWhenToldAndMayGoBackwards) {
    ManualWallClock clock;
    // The value goes in with an unspecified kind, and the clock still reports Utc.
    clock.SetUtc(DateTime(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Unspecified));
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 3, 1, 12, 0, 0, 0));
    EXPECT_EQ(clock.UtcNow(), clock.UtcNow());

    clock.AdvanceSeconds(90.0);
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 3, 1, 12, 1, 30, 0));
    clock.AdvanceSeconds(-3600.0);
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 3, 1, 11, 1, 30, 0));
}

TEST(ManualWallClockTest, LocalTimeIsUtcPlusTheOffset) {
    ManualWallClock clock;
    clock.SetUtc(DateTime(2024, 3, 1, 23, 30, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.Now(), clock.UtcNow());

    clock.SetLocalOffsetMinutes(90);
    EXPECT_EQ(clock.Now(), DateTime(2024, 3, 2, 1, 0, 0, 0));
    // The offset replaces the earlier 90 instead of adding to it: 23:30 minus 5 hours is 18:30 on
    // the same day.
    clock.SetLocalOffsetMinutes(-300);
    EXPECT_EQ(clock.Now(), DateTime(2024, 3, 1, 18, 30, 0, 0));
}

class WallClockFacadeTest : public ::testing::Test {
  protected:
    void TearDown() override { WallClock::SetSource(nullptr); }
};

TEST_F(WallClockFacadeTest, ReadsTheInstalledSourceUntilReset) {
    ManualWallClock clock;
    clock.SetUtc(DateTime(2015, 6, 1, 8, 0, 0, 0));
    clock.SetLocalOffsetMinutes(60);
    WallClock::SetSource(&clock);
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2015, 6, 1, 8, 0, 0, 0));
    EXPECT_EQ(WallClock::Now(), DateTime(2015, 6, 1, 9, 0, 0, 0));

    WallClock::SetSource(nullptr);
    EXPECT_GE(WallClock::UtcNow().Year(), 2024);
    EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
}

// Pins the process time zone for one test, then puts the old one back.
class FixedTimeZone {
  public:
    explicit FixedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // Copied into a string, since the text getenv points to may change once setenv runs.
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value.
        tzset();
    }
    ~FixedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty means TZ was not set, which the destructor restores by unsetting it, not by setting an
    // empty value.
    std::optional<std::string> previous_;
};

TEST(SystemWallClockTest, LocalTimeCarriesTheZoneOffset) {
    struct Case {
        const char* zone;  // POSIX form: the sign is the offset *to* UTC
        int offsetMinutes;
    };
    const Case cases[] = {{"UTC0", 0}, {"XYZ-3", 180}, {"ABC+5:30", -330}};
    const SystemWallClock clock;
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each zone is undone before the next is set.
        const FixedTimeZone zone(c.zone);
        const DateTime utc = clock.UtcNow();
        const DateTime local = clock.Now();
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // The two reads are a moment apart; rounding to minutes removes that.
        EXPECT_EQ(std::lround(local.SecondsSince(utc) / 60.0), c.offsetMinutes) << c.zone;
    }
}

}  // namespace
}  // namespace eng
