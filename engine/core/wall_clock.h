#pragma once

#include "engine/core/date_time.h"

namespace eng {

struct IWallClock {
    virtual ~IWallClock();
    virtual DateTime UtcNow() const = 0;
    // Local time, kind Local.
    virtual DateTime Now() const = 0;
};

// Calendar time for saves, daily rewards and ids; frame timing goes through the game clock, not here.
class WallClock {
  public:
    static DateTime UtcNow();
    static DateTime Now();
    // Not owned; nullptr restores the system clock.
    static void SetSource(IWallClock* source);
};

class SystemWallClock : public IWallClock {
  public:
    DateTime UtcNow() const override;
    DateTime Now() const override;
};

// A clock that moves only when told to, backwards included.
class ManualWallClock : public IWallClock {
  public:
    // 2020-01-01 00:00:00 UTC and no local offset unless set.
    ManualWallClock();

    DateTime UtcNow() const override { return utc_; }
    DateTime Now() const override;

    void SetUtc(DateTime utc);
    void SetLocalOffsetMinutes(int minutes) { localOffsetMinutes_ = minutes; }
    void AdvanceSeconds(double seconds) { utc_ = utc_.AddSeconds(seconds); }

  private:
    DateTime utc_;
    int localOffsetMinutes_ = 0;
};

}  // namespace eng
