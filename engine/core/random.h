#pragma once

#include <cstdint>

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
    // Uniform in [0, 1], both ends reachable.
    static float Value01Closed();
    // Uniform in [min(a, b), max(a, b)].
    static float Range(float a, float b);
    // Uniform in [a, b); a when b <= a.
    static int Range(int a, int b);
};

}  // namespace eng
