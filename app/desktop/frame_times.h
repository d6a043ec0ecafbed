#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace vantrel::app {

// Seconds each frame took to make, for the summary a window prints when it closes; the frames of a
// level in play are also counted apart, since panels and loading cost differently.
class FrameTimes {
  public:
    FrameTimes() {
        seconds_.reserve(kReserved);
        inPlay_.reserve(kReserved);
    }

    void Add(double seconds, bool inPlay = false) {
        seconds_.push_back(seconds);
        if (inPlay) inPlay_.push_back(seconds);
        recent_[next_] = seconds;
        next_ = (next_ + 1) % kRecent;
        recentCount_ = std::min(recentCount_ + 1, kRecent);
    }
    double Last() const { return seconds_.empty() ? 0.0 : seconds_.back(); }
    // Over the last two seconds at 60 a second, without allocating (the overlay asks every frame).
    double RecentPercentile(double fraction) const;
    // 0 to 1, nearest rank; 0 when there are none.
    double Percentile(double fraction) const { return Percentile(seconds_, fraction); }
    double InPlayPercentile(double fraction) const { return Percentile(inPlay_, fraction); }
    // "frames 1200, frame time p50 4.1 ms, p99 9.8 ms, max 12.0 ms; in play 900 frames, p50 3.9 ms,
    // p99 8.7 ms"
    std::string Summary() const;

  private:
    static double Percentile(const std::vector<double>& seconds, double fraction);

    static constexpr std::size_t kReserved = 60 * 60 * 10;  // ten minutes before the list grows
    static constexpr std::size_t kRecent = 120;
    std::vector<double> seconds_;
    std::vector<double> inPlay_;
    std::array<double, kRecent> recent_{};
    std::size_t next_ = 0;
    std::size_t recentCount_ = 0;
};

}  // namespace vantrel::app
