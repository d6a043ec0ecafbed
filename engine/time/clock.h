#pragma once

#include <chrono>

namespace eng {

// The source of real (unscaled) time. The engine reads it once per frame.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual double RealSecondsSinceStart() const = 0;
};

// Tests and headless runs: time moves only when told to.
class ManualClock final : public IClock {
  public:
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }
    double RealSecondsSinceStart() const override { return now_; }

  private:
    double now_ = 0.0;
};

// The desktop: a monotonic clock counted from construction.
class SteadyClock final : public IClock {
  public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double RealSecondsSinceStart() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace eng
