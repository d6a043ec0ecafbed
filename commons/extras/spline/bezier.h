#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace quellon::Commons::Extras::Spline {

// Cubic Bezier maths over control points p0..p3; t is clamped to [0, 1].
class Bezier {
  public:
    static eng::Vec3 GetPoint(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t);
    static eng::Vec3 GetFirstDerivative(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t);
    // The chord plus half the control polygon: an over-estimate, only good for choosing a step count.
    static float GetLengthEstimation(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3);
    // Points about segmentLength apart along the curve, ending exactly at p3 and leaving out p0, with
    // the derivative at each and the distance along the curve to each. Any previous content of the
    // three lists is replaced.
    static void RenderBezierByLength(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3,
                                     std::vector<eng::Vec3>& points, std::vector<eng::Vec3>& derivatives,
                                     std::vector<float>& lengths, float segmentLength, float accuracy);
};

}  // namespace quellon::Commons::Extras::Spline
