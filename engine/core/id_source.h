#pragma once

#include <bitset>
#include <string>

namespace eng {

struct IIdSource {
    virtual ~IIdSource();
    virtual std::string NextTimerId() = 0;
};

class Ids {
  public:
    static std::string NextTimerId();
    // Not owned; nullptr restores the runtime source.
    static void SetSource(IIdSource* source);
};

// A random number below 10000 followed by the local milliseconds since 2012-09-05, the id form saved
// timers already carry. Never the same id twice while the clock reads the same, and ids of later readings
// differ in their time part; a clock set back can repeat an id (the timer service covers that for the
// timers it holds). Remembers only the draws of the current reading, so memory stays flat in any run.
class RuntimeIdSource : public IIdSource {
  public:
    static constexpr int kDraws = 10000;

    std::string NextTimerId() override;

  private:
    std::string reading_;
    std::bitset<kDraws> drawnAtReading_;
};

// "1", "2", "3", ... for tests that need ids they can predict.
class CounterIdSource : public IIdSource {
  public:
    std::string NextTimerId() override { return std::to_string(++last_); }
    void Reset() { last_ = 0; }

  private:
    long long last_ = 0;
};

}  // namespace eng
