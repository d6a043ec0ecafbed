/*
 * Holds a float colour, compares it exactly and blends it channel by channel, alpha included.
 */
#pragma once

#include "engine/math/scalar.h"

namespace eng {

// RGBA, each channel nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

// Clamping t once keeps all four channels between the endpoints. Colour isn't weighted by alpha:
// halfway from kClear to kRed is (0.5, 0, 0, 0.5).
inline Color Lerp(const Color& from, const Color& to, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
            LerpUnclamped(from.a, to.a, t)};
}

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

}  // namespace eng
