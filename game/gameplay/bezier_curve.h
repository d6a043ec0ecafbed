#pragma once

#include "engine/math/vector.h"

// The arc of one pass or shot: a cubic curve from the thrower to the receive point, lifted in the
// middle so the ball flies over whoever stands between.
class BezierCurve {
  public:
    BezierCurve() = default;
    // Both inner points rise by heightAdjustment; towards a receive point more than one unit higher
    // the second one rises by heightAdjustment scaled with the climb over the distance instead.
    BezierCurve(eng::Vec3 startPos, eng::Vec3 endPos, float heightAdjustment);

    // percentage is clamped to [0, 1]; 1 gives the end point exactly.
    eng::Vec3 GetPositionOnCurve(float percentage) const;

    eng::Vec3 p0{};
    eng::Vec3 p1{};
    eng::Vec3 p2{};
    eng::Vec3 p3{};
};
