/*
 * Answers calendar time queries through one replaceable source. WallClock forwards each call to
 * the installed clock, or to a built-in system clock when none is set, so a change of source takes
 * effect at the next call. Both clocks derive local time by adding an offset to their UTC ticks.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <ctime>

namespace eng {

namespace {

// Not owned, so a source must be replaced or reset through SetSource before it is destroyed.
IWallClock* installedClock = nullptr;

const IWallClock& ClockInUse() {
    static const SystemWallClock system;
    if (installedClock != nullptr) {
        return *installedClock;
    }
    return system;
}

}  // namespace

IWallClock::~IWallClock() = default;

DateTime WallClock::UtcNow() {
    return ClockInUse().UtcNow();
}

DateTime WallClock::Now() {
    return ClockInUse().Now();
}

void WallClock::SetSource(IWallClock* source) {
    installedClock = source;
}

DateTime SystemWallClock::UtcNow() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime SystemWallClock::Now() const {
    // Read once, so that the offset and the ticks belong to the same instant. tm_gmtoff is the
    // offset in force then, daylight saving included.
    const DateTime utc = UtcNow();
    const std::time_t seconds = static_cast<std::time_t>(utc.ToUnixMilliseconds() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime(utc.Ticks() + static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond,
                    DateTimeKind::Local);
}

ManualWallClock::ManualWallClock() : utc_(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc) {}

DateTime ManualWallClock::Now() const {
    // With an offset of 120 minutes, 00:00 UTC reads as 02:00 local.
    return DateTime(utc_.Ticks() + localOffsetMinutes_ * DateTime::kTicksPerMinute, DateTimeKind::Local);
}

void ManualWallClock::SetUtc(DateTime utc) {
    // Relabels the ticks without converting them: a Local 14:00 becomes 14:00 UTC.
    utc_ = DateTime(utc.Ticks(), DateTimeKind::Utc);
}

}  // namespace eng
