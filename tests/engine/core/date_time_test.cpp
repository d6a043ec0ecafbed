/*
 * Checks a date and time type that stores a count of ticks together with a kind (unspecified, UTC
 * or local). Known dates are converted both ways, then a long run of days is walked to test the
 * calendar arithmetic, and out-of-range input must throw. The remaining tests cover the packed
 * binary form, adding seconds with rounding, differences and comparisons, and conversion to and
 * from Unix milliseconds. A tick is a ten-millionth of a second, counted from the start of year 1.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/errors.h"

namespace eng {
namespace {

struct CivilCase {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
};

// The first row is tick 0. The second is 31 + 28 = 59 days later, as year 1 is no leap year: 59 *
// 864,000,000,000 = 50,976,000,000,000. The last row is the final whole millisecond of year 9999.
const CivilCase kCivilCases[] = {
    {1, 1, 1, 0, 0, 0, 0, 0},
    {1, 3, 1, 0, 0, 0, 0, 50976000000000},
    {1600, 2, 29, 23, 59, 59, 999, 504646847999990000},
    {1970, 1, 1, 0, 0, 0, 0, DateTime::kUnixEpochTicks},
    {2012, 9, 5, 0, 0, 0, 0, 634824000000000000},
    {2024, 2, 29, 13, 45, 30, 250, 638448111302500000},
    {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000},
};

TEST(DateTimeTest, CivilFieldsMatchKnownTicks) {
    for (const CivilCase& c : kCivilCases) {
        const DateTime time(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(time.Ticks(), c.ticks) << c.year << "-" << c.month << "-" << c.day;
        // Goes back from the listed ticks rather than from the value built above, so each
        // direction is checked independently.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.Millisecond(), c.millisecond);
    }
}

TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTripsThroughCivilFields) {
    // Covers each leap rule (4, 100, 400) and every month end.
    const std::int64_t firstDay = DateTime(1899, 1, 1, 0, 0, 0, 0).Ticks() / DateTime::kTicksPerDay;
    const std::int64_t lastDay = DateTime(2301, 1, 1, 0, 0, 0, 0).Ticks() / DateTime::kTicksPerDay;
    // The day before 1 January 1899 was a 31st.
    int previousDay = 31;
    for (std::int64_t day = firstDay; day < lastDay; ++day) {
        // Noon, half a day from either boundary, so a date that is rounded instead of cut down
        // would show up as the wrong day.
        const DateTime time(day * DateTime::kTicksPerDay + 12 * 3600 * DateTime::kTicksPerSecond);
        const DateTime rebuilt(time.Year(), time.Month(), time.Day(), 12, 0, 0, 0);
        // ASSERT stops at the first bad day; the loop covers about 147,000 of them, and one
        // mistake could otherwise fail on a great many.
        ASSERT_EQ(rebuilt.Ticks(), time.Ticks()) << time.Year() << "-" << time.Month() << "-" << time.Day();
        // The round trip alone would not notice a skipped or repeated day number, so the day must
        // go up by one or restart at 1.
        ASSERT_TRUE(time.Day() == previousDay + 1 || time.Day() == 1);
        previousDay = time.Day();
    }
}

TEST(DateTimeTest, RejectsFieldsOutOfRange) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks one field. 29 February 1900 is refused because centuries are not leap years,
    // while 2000 is accepted below because it divides by 400.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 0, 1, 0, 0, 0, 0},
        {2023, 13, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
        {2023, 4, 31, 0, 0, 0, 0}, {2023, 1, 0, 0, 0, 0, 0},  {2023, 1, 1, 24, 0, 0, 0},
        {2023, 1, 1, 0, 60, 0, 0}, {2023, 1, 1, 0, 0, 60, 0}, {2023, 1, 1, 0, 0, 0, 1000},
        {2023, 1, 1, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     ArgumentOutOfRangeError)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
    EXPECT_NO_THROW(DateTime(2000, 2, 29, 0, 0, 0, 0));
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
    // Valid ticks run from 0 to kMaxTicks inclusive; this is the first value past the end.
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), ArgumentOutOfRangeError);
}

TEST(DateTimeTest, BinaryKeepsTicksAndKind) {
    const std::int64_t ticks = 638448111302500000;
    const DateTimeKind kinds[] = {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local};
    for (const DateTimeKind kind : kinds) {
        const DateTime time(ticks, kind);
        const DateTime back = DateTime::FromBinary(time.ToBinary());
        EXPECT_EQ(back.Ticks(), ticks);
        EXPECT_EQ(back.Kind(), kind);
    }
    // The kind sits in the two bits above the ticks: 1 for UTC sets bit 62, and 2 for local sets
    // bit 63, the sign.
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinary(), ticks | (std::int64_t{1} << 62));
    EXPECT_LT(DateTime(ticks, DateTimeKind::Local).ToBinary(), 0);  // kind 2 sets the sign bit
    // With both top bits set the kind field reads 3, which must still load as local. The braces
    // around ticks compile only because it is a constant known not to be negative.
    const std::int64_t overlapLocal = static_cast<std::int64_t>(0xC000000000000000ull | std::uint64_t{ticks});
    EXPECT_EQ(DateTime::FromBinary(overlapLocal).Kind(), DateTimeKind::Local);
}

TEST(DateTimeTest, AddRoundsToWholeMillisecondsHalfAwayFromZero) {
    const DateTime start(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    struct Case {
        double seconds;
        std::int64_t addedTicks;
    };
    // The amount is rounded to milliseconds of 10,000 ticks before it is added: 0.0004 s is 0.4 ms
    // and gives 0, while 0.0005 s is 0.5 ms and gives a full one. Negative halves go down, to
    // -10,000.
    const Case cases[] = {
        {1.5, 15'000'000},  {0.0004, 0},          {0.0005, 10'000},
        {-0.0005, -10'000}, {-2.25, -22'500'000}, {86400.0, DateTime::kTicksPerDay},
    };
    for (const Case& c : cases) {
        const DateTime later = start.AddSeconds(c.seconds);
        EXPECT_EQ(later.Ticks() - start.Ticks(), c.addedTicks) << c.seconds;
        EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    }
    // 2.5 ms becomes 3, where rounding halves to even would give 2.
    EXPECT_EQ(start.AddMilliseconds(2.5).Ticks() - start.Ticks(), 30'000);
    // This would be 1e19 ticks, more than a signed 64-bit integer holds, so the limit has to be
    // enforced before the amount is converted to one.
    EXPECT_THROW(start.AddSeconds(1e12), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(0).AddSeconds(-1.0), ArgumentOutOfRangeError);
    EXPECT_THROW(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()), ArgumentOutOfRangeError);
}

TEST(DateTimeTest, DifferencesAndComparisonsIgnoreTheKind) {
    const DateTime earlier(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    const DateTime later(2024, 1, 1, 0, 1, 30, 500, DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(later.SecondsSince(earlier), 90.5);
    EXPECT_DOUBLE_EQ(later.MillisecondsSince(earlier), 90500.0);
    EXPECT_DOUBLE_EQ(earlier.SecondsSince(later), -90.5);
    EXPECT_LT(earlier, later);
    EXPECT_GT(later, earlier);
    // Same ticks but another kind still counts as equal.
    EXPECT_EQ(earlier, DateTime(earlier.Ticks(), DateTimeKind::Local));
    EXPECT_NE(earlier, later);
    // Differences keep fractions of a millisecond, unlike the Add methods.
    EXPECT_DOUBLE_EQ(DateTime(10'001).MillisecondsSince(DateTime(0)), 1.0001);
}

TEST(DateTimeTest, UnixMillisecondsRoundTripAndRoundDown) {
    const DateTime time = DateTime::FromUnixMilliseconds(1'709'214'330'250);
    EXPECT_EQ(time.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(time.Ticks(), 638448111302500000);
    EXPECT_EQ(time.ToUnixMilliseconds(), 1'709'214'330'250);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).Ticks(), DateTime::kUnixEpochTicks - 10'000);
    // One tick before the epoch belongs to millisecond -1. Plain integer division would cut toward
    // zero and give 0.
    EXPECT_EQ(DateTime(DateTime::kUnixEpochTicks - 1).ToUnixMilliseconds(), -1);
    EXPECT_EQ(DateTime(DateTime::kUnixEpochTicks + 9'999).ToUnixMilliseconds(), 0);
    // Tick 0 lies 62,135,596,800,000 ms before the Unix epoch, so this is one millisecond too
    // early.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(-62'135'596'800'001), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace eng
