#pragma once

namespace eng::tween {

enum class Ease { Linear, InSine, OutSine, InOutSine, InExpo, OutQuad, InOutQuad };

// What a tween uses when nobody sets an ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps linear progress t in [0, 1] to eased progress; every ease gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace eng::tween
