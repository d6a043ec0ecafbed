#pragma once

#include <string>
#include <vector>

namespace vantrel::app {

// Seconds each frame took to make, for the summary a window prints when it closes.
class FrameTimes {
  public:
    FrameTimes() { seconds_.reserve(kReserved); }

    void Add(double seconds) { seconds_.push_back(seconds); }
    // 0 to 1; 0 when there are none.
    double Percentile(double fraction) const;
    // "frames 1200, frame time p50 4.1 ms, p99 9.8 ms, max 12.0 ms"
    std::string Summary() const;

  private:
    static constexpr std::size_t kReserved = 60 * 60 * 10;  // ten minutes before the list grows
    std::vector<double> seconds_;
};

}  // namespace vantrel::app
