#pragma once

#include <string>
#include <unordered_set>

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
// timers already carry. Never hands out the same id twice in a run.
class RuntimeIdSource : public IIdSource {
  public:
    std::string NextTimerId() override;

  private:
    std::unordered_set<std::string> issued_;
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
