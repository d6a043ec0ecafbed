#pragma once

namespace quellon::Commons::Utility::Math {

class Lerp {
  public:
    // Maps a percent in [0, 1] onto the curve's percent.
    using Easing = float (*)(float percent);

    // Not clamped: a percent beyond [0, 1] goes past the ends.
    static float Classic(float start, float end, float percent);
    // A null easing is a caller's fault: logged (development builds) and start returned.
    static float Extended(float start, float end, float percent, Easing easing);

    static float SinOut(float percent);
    static float SinIn(float percent);
    static float QuadraticIn(float percent);
    static float SmoothStep(float percent);
    static float SmootherStep(float percent);
};

}  // namespace quellon::Commons::Utility::Math
