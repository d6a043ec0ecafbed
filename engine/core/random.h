#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The one source of randomness in engine and game code. Own generator (xoshiro256**, seeded through
// splitmix64) so a seed replays the same sequence with any standard library. Main thread only.
class Random {
  public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed;

    static void Seed(std::uint64_t seed);
    static std::uint64_t NextU64();
    // Uniform in [0, 1).
    static double Value01();
    // Uniform in [0, 1], both ends reachable: the draw for "below the chance" tests. A scripted
    // value, while one is queued, comes first.
    static float Value01Closed();
    // Uniform in [min(a, b), max(a, b)].
    static float Range(float a, float b);
    // Uniform in [a, b); a when b <= a.
    static int Range(int a, int b);
};

// For tests: while one is alive, Random::Value01Closed returns these values in order, then draws
// again. Scripted values do not advance the generator, so every other draw keeps its seeded sequence.
// One at a time; each value must lie in [0, 1].
class ScriptedUnitDraws {
  public:
    explicit ScriptedUnitDraws(std::vector<float> values);
    ~ScriptedUnitDraws();
    ScriptedUnitDraws(const ScriptedUnitDraws&) = delete;
    ScriptedUnitDraws& operator=(const ScriptedUnitDraws&) = delete;

    std::size_t Remaining() const { return values_.size() - next_; }

  private:
    friend class Random;
    std::vector<float> values_;
    std::size_t next_ = 0;
};

}  // namespace eng
