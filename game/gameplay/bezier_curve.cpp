#include "game/gameplay/bezier_curve.h"

#include "commons/extras/spline/bezier.h"

BezierCurve::BezierCurve(eng::Vec3 startPos, eng::Vec3 endPos, float heightAdjustment)
    : p0(startPos), p3(endPos) {
    const float rise = endPos.y - startPos.y;
    float k = 1.0f;
    // A rise above one unit implies a distance above one unit, so the division is safe.
    if (rise > 1.0f) k = rise * 10.0f / eng::Distance(startPos, endPos);
    p1 = eng::LerpUnclamped(startPos, endPos, 0.25f) + eng::Vec3(0.0f, heightAdjustment, 0.0f);
    p2 = eng::LerpUnclamped(startPos, endPos, 0.75f) + eng::Vec3(0.0f, heightAdjustment * k, 0.0f);
}

eng::Vec3 BezierCurve::GetPositionOnCurve(float percentage) const {
    return quellon::Commons::Extras::Spline::Bezier::GetPoint(p0, p1, p2, p3, percentage);
}
