#include "engine/math/noise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/scalar.h"

namespace eng {
namespace {

constexpr int kTableSize = 256;

// A fixed shuffle of 0..255, built at compile time from a constant seed so it never changes.
constexpr std::array<std::uint8_t, kTableSize> MakePermutation() {
    std::array<std::uint8_t, kTableSize> table{};
    for (int i = 0; i < kTableSize; ++i) {
        table[i] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x9e3779b9u;
    for (int i = kTableSize - 1; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swapped = table[i];
        table[i] = table[j];
        table[j] = swapped;
    }
    return table;
}

constexpr std::array<std::uint8_t, kTableSize> kPermutation = MakePermutation();

int Hash(int x, int y) {
    return kPermutation[(kPermutation[x & 0xff] + y) & 0xff];
}

// Eight directions; none longer than sqrt(2), which keeps the raw noise inside [-1, 1].
float Gradient(int hash, float dx, float dy) {
    switch (hash & 7) {
        case 0:
            return dx + dy;
        case 1:
            return -dx + dy;
        case 2:
            return dx - dy;
        case 3:
            return -dx - dy;
        case 4:
            return dx;
        case 5:
            return -dx;
        case 6:
            return dy;
        default:
            return -dy;
    }
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivatives at the cell edges, so no visible creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Cell index wrapped to the table; fmod first so huge inputs never overflow the int conversion.
int CellIndex(float cornerCoordinate) {
    return static_cast<int>(std::fmod(cornerCoordinate, static_cast<float>(kTableSize)));
}

}  // namespace

float PerlinNoise(float x, float y) {
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const int ix = CellIndex(cellX);
    const int iy = CellIndex(cellY);
    const float dx = x - cellX;
    const float dy = y - cellY;

    const float n00 = Gradient(Hash(ix, iy), dx, dy);
    const float n10 = Gradient(Hash(ix + 1, iy), dx - 1.0f, dy);
    const float n01 = Gradient(Hash(ix, iy + 1), dx, dy - 1.0f);
    const float n11 = Gradient(Hash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);

    const float u = Fade(dx);
    const float v = Fade(dy);
    const float raw = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    return Clamp01(0.5f * (raw + 1.0f));
}

}  // namespace eng
