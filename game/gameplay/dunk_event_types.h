#pragma once

namespace quellon {

// The two kinds of dunk bar, by name only.
class DunkEventTypes {
  public:
    static constexpr int ContinuousTap = 0;
    static constexpr int TapTiming = 1;
};

}  // namespace quellon
