/*
 * Turns recorded frame durations, held in seconds, into nearest-rank percentiles and a summary
 * line in milliseconds. Each percentile sorts a copy, so the recorded order stays as it was.
 */
#include "app/desktop/frame_times.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace vantrel::app {

double FrameTimes::Percentile(const std::vector<double>& seconds, double fraction) {
    if (seconds.empty()) return 0.0;
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least that fraction of frames at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // With 10 frames, 0.5 gives rank 5 and index 4. A fraction of 0 gives rank 0, which the clamp
    // lifts to 1.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double FrameTimes::RecentPercentile(double fraction) const {
    if (recentCount_ == 0) return 0.0;
    std::array<double, kRecent> sorted = recent_;
    // Only the first recentCount_ entries hold frames; the rest must stay out of the sort.
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(recentCount_));
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(recentCount_)));
    return sorted[std::clamp<std::size_t>(rank, 1, recentCount_) - 1];
}

std::string FrameTimes::Summary() const {
    // Percentile(1.0) is the maximum, as its rank equals the count.
    return fmt::format(
        "frames {}, frame time p50 {:.1f} ms, p99 {:.1f} ms, max {:.1f} ms; in play {} frames, p50 {:.1f} "
        "ms, "
        "p99 {:.1f} ms",
        seconds_.size(), 1000.0 * Percentile(0.5), 1000.0 * Percentile(0.99), 1000.0 * Percentile(1.0),
        inPlay_.size(), 1000.0 * InPlayPercentile(0.5), 1000.0 * InPlayPercentile(0.99));
}

}  // namespace vantrel::app
