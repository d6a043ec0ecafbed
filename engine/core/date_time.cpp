/*
 * Stores a moment as ticks since 0001-01-01 plus a kind, and converts it to and from calendar
 * fields, a packed 64-bit value and Unix milliseconds. Results of arithmetic and conversion pass
 * through the tick constructor, which throws when they leave the supported range. Dates are read
 * back through CivilDate, times of day by remainders. The kind is only carried along: no method
 * shifts the time because of it.
 */
#include "engine/core/date_time.h"

#include <cmath>

#include "engine/core/errors.h"

namespace eng {

namespace {

constexpr std::int64_t kTicksPerHour = 60 * DateTime::kTicksPerMinute;
// 0001-01-01 lies this many days before 1970-01-01.
constexpr std::int64_t kDaysBeforeUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
// The low 62 bits hold the ticks, the top two the kind.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

bool IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years, March-based years).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count to the year before, which puts the leap day at the very end of a
    // year.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // March 1 gives 0 and January 1 gives 306, the days from March to December.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days. For 1970-01-01, era 4 gives 584388 and dayOfEra is 135080; together
    // they are 719468, so the result is 0.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

void CheckField(bool inRange, const char* paramName) {
    if (!inRange) {
        throw ArgumentOutOfRangeError(paramName);
    }
}

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        throw ArgumentOutOfRangeError("ticks", "Ticks must lie between 0001-01-01 and 9999-12-31.");
    }
    return ticks;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    CheckField(year >= 1 && year <= 9999, "year");
    CheckField(month >= 1 && month <= 12, "month");
    // The month must have passed its check by now, since DaysInMonth uses it as an array index.
    CheckField(day >= 1 && day <= DaysInMonth(year, month), "day");
    CheckField(hour >= 0 && hour <= 23, "hour");
    CheckField(minute >= 0 && minute <= 59, "minute");
    CheckField(second >= 0 && second <= 59, "second");
    CheckField(millisecond >= 0 && millisecond <= 999, "millisecond");
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysBeforeUnixEpoch;
    ticks_ = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
             second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

std::int64_t DateTime::ToBinary() const {
    // A kind value of 2 sets the sign bit, so the packed number can be negative.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) |
                                     (static_cast<std::uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    // Unsigned, so that the shift below brings in zeros and not copies of the sign bit.
    const std::uint64_t bits = static_cast<std::uint64_t>(binary);
    const std::uint64_t kindBits = bits >> 62;
    // 3 marks a local time in a daylight-saving overlap in older saves; it is still a local time.
    const DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                              : kindBits == 1 ? DateTimeKind::Utc
                                              : DateTimeKind::Local;
    return DateTime(static_cast<std::int64_t>(bits & kTicksMask), kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(seconds * 1000.0);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    // Whole milliseconds only, halves away from zero: 2.5 adds 3 and -2.5 takes off 3. Ticks below
    // a millisecond already in the value are kept.
    const double rounded = std::round(milliseconds);
    constexpr double kMaxMilliseconds = static_cast<double>(kMaxTicks / kTicksPerMillisecond);
    // Tested before the cast, which could not hold a huge value; the negated form also catches
    // NaN. The constructor then checks the sum.
    if (!(std::abs(rounded) <= kMaxMilliseconds)) {
        throw ArgumentOutOfRangeError("value", "The added time is out of the DateTime range.");
    }
    return DateTime(ticks_ + static_cast<std::int64_t>(rounded) * kTicksPerMillisecond, kind_);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Negative when the other time is later. Kinds are not compared, so a local and a UTC time are
    // subtracted as they stand.
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(kTicksPerSecond);
}

double DateTime::MillisecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(kTicksPerMillisecond);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind) {
    constexpr std::int64_t kMin = -kUnixEpochTicks / kTicksPerMillisecond;
    constexpr std::int64_t kMax = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
    // Checked before multiplying, so the product cannot overflow.
    if (milliseconds < kMin || milliseconds > kMax) {
        throw ArgumentOutOfRangeError("milliseconds");
    }
    return DateTime(kUnixEpochTicks + milliseconds * kTicksPerMillisecond, kind);
}

// Dividing the difference instead would round towards zero: half a millisecond before 1970 would
// give 0, not -1.
std::int64_t DateTime::ToUnixMilliseconds() const {
    // Both terms are non-negative and the epoch is a whole millisecond, so this rounds down.
    return ticks_ / kTicksPerMillisecond - kUnixEpochTicks / kTicksPerMillisecond;
}

DateTime::Civil DateTime::CivilDate() const {
    // Days since 1970-01-01 back to a date, the inverse of DaysFromCivil.
    const std::int64_t z = ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing. On the era's last day, 146096, it is (146096 - 100
    // + 4 - 1) / 365, which gives 399 and not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March. Day 306 gives index 10, which becomes January, day 1, and the year below
    // gains 1.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return Civil{year, month, day};
}

int DateTime::Year() const {
    return CivilDate().year;
}
int DateTime::Month() const {
    return CivilDate().month;
}
int DateTime::Day() const {
    return CivilDate().day;
}
int DateTime::Hour() const {
    // The remainder drops whole days, the division drops minutes and below: 13:45 gives 13. The
    // smaller units work the same way.
    return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ % kTicksPerHour / kTicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ % kTicksPerMinute / kTicksPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ % kTicksPerSecond / kTicksPerMillisecond);
}

}  // namespace eng
