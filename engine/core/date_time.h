#pragma once

#include <compare>
#include <cstdint>

namespace eng {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A moment as 100-ns ticks since 0001-01-01 00:00:00 in the proleptic Gregorian calendar, the form saved
// data and timer ids were written in. Comparisons and differences look at ticks only, not the kind.
class DateTime {
  public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;
    // Throws ArgumentOutOfRangeError outside 0 .. kMaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeError for a field out of its range (or a day the month does not have).
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    // Ticks in the low 62 bits, the kind in the top two. A Local time keeps its local ticks as they are
    // (no conversion through UTC), so it reads back the same on any machine.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t binary);

    // Rounded to whole milliseconds, as the runtime the game was first written against does.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    double SecondsSince(const DateTime& earlier) const;
    double MillisecondsSince(const DateTime& earlier) const;

    static DateTime FromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind = DateTimeKind::Utc);
    // Whole milliseconds since 1970-01-01, rounded down.
    std::int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil CivilDate() const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace eng
