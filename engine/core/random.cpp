/*
 * Keeps one generator state for the whole process and turns its 64-bit draws into unit fractions,
 * floats and integers. Every generated draw goes through NextU64, so the order of calls among all
 * users decides what each one gets, and Seed restarts the sequence. A ScriptedUnitDraws object
 * registers itself in the script pointer, which Value01Closed alone consults before it falls back
 * to the generator.
 */
#include "engine/core/random.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/format.h"

namespace eng {

namespace {

using State = std::array<std::uint64_t, 4>;

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// SplitMix64 advances the local copy of seed for each word. Its mixing is one-to-one, so at most
// one word can be zero and the state is never all zero, which the generator could not leave.
constexpr State StateFromSeed(std::uint64_t seed) {
    State state{};
    for (std::uint64_t& word : state) {
        word = SplitMix64(seed);
    }
    return state;
}

// k must lie in 1 to 63, since 0 would shift right by the full 64 bits, which is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constinit State state = StateFromSeed(Random::kDefaultSeed);
ScriptedUnitDraws* script = nullptr;

std::uint32_t NextU32() {
    return static_cast<std::uint32_t>(Random::NextU64() >> 32);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    state = StateFromSeed(seed);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    // Taken before state[1] changes below, because the update needs the old value.
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

double Random::Value01() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and rounding cannot
    // reach 1.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

namespace {

float DrawUnitClosed() {
    // 24 bits over 2^24 - 1 steps, so 0 and 1 both come up.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(Random::NextU64() >> 40) / static_cast<double>(kSteps));
}

}  // namespace

float Random::Value01Closed() {
    if (script != nullptr && script->next_ < script->values_.size()) return script->values_[script->next_++];
    return DrawUnitClosed();
}

// Draws from the generator directly, so a queued scripted value is neither returned nor used up.
float Random::Range(float a, float b) {
    // lerp hits both ends exactly and never steps past them.
    return std::lerp(a, b, DrawUnitClosed());
}

ScriptedUnitDraws::ScriptedUnitDraws(std::vector<float> values) : values_(std::move(values)) {
    if (script != nullptr) throw InvalidOperationError("Only one scripted draw source may be active");
    for (const float value : values_) {
        // Written so that NaN fails too.
        if (!(value >= 0.0f && value <= 1.0f))
            throw ArgumentOutOfRangeError("values",
                                          "A unit draw lies in [0, 1], not " + Text::Shortest(value) + ".");
    }
    // Set last, because no destructor runs to clear the pointer if a check above throws.
    script = this;
}

ScriptedUnitDraws::~ScriptedUnitDraws() {
    script = nullptr;
}

int Random::Range(int a, int b) {
    // An empty or reversed range uses no draw, so the sequence stays where it was.
    if (b <= a) {
        return a;
    }
    // Widened before subtracting because b - a can overflow int, while the span itself is at most
    // 2^32 - 1.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-and-shift with rejection of the short last bucket: exactly uniform.
    std::uint64_t product = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span in 32-bit arithmetic: for span 6 it is 4, so a low half under 4 is
        // drawn again. It is always below span, so the outer test skips the division when no
        // rejection is possible.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32));
}

}  // namespace eng
