#include "commons/extras/spline/bezier.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace quellon::Commons::Extras::Spline {

eng::Vec3 Bezier::GetPoint(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t) {
    t = eng::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

eng::Vec3 Bezier::GetFirstDerivative(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t) {
    t = eng::Clamp01(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

float Bezier::GetLengthEstimation(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3) {
    const float chord = eng::Distance(p3, p0);
    const float polygon = eng::Distance(p1, p0) + eng::Distance(p2, p1) + eng::Distance(p3, p2);
    return chord + 0.5f * polygon;
}

void Bezier::RenderBezierByLength(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3,
                                  std::vector<eng::Vec3>& points, std::vector<eng::Vec3>& derivatives,
                                  std::vector<float>& lengths, float segmentLength, float accuracy) {
    const float n = std::ceil(GetLengthEstimation(p0, p1, p2, p3) * accuracy);
    const float step = 1.0f / n;
    points.clear();
    derivatives.clear();
    lengths.clear();
    if (step > 1.0f) return;        // n is 0: the curve is a single point
    if (!std::isfinite(n)) return;  // control points too far apart for a float length
    const auto capacity = static_cast<std::size_t>(n) + 1;
    points.reserve(capacity);
    derivatives.reserve(capacity);
    lengths.reserve(capacity);

    eng::Vec3 previous = p0;
    eng::Vec3 lastEmitted = p0;
    float runLength = 0.0f;
    float total = 0.0f;
    float t = step;
    while (t <= 1.0f) {
        // The last sample is taken exactly at the curve's end.
        float tt = t + step > 1.0f ? 1.0f : t;
        const float sampledAt = tt;
        float next = tt + step;
        eng::Vec3 q = GetPoint(p0, p1, p2, p3, tt);
        runLength += eng::Distance(q, previous);
        if (runLength > segmentLength) {
            // Overshot: pull the point back onto the segment length and sample this parameter again.
            // Resuming from the parameter itself, not tt - step + step, so rounding cannot skip t = 1.
            q = q + eng::Normalized(previous - q) * (runLength - segmentLength);
            tt -= step;
            next = sampledAt;
        }
        if (runLength >= segmentLength || tt == 1.0f) {
            total += eng::Distance(lastEmitted, q);
            lengths.push_back(total);
            points.push_back(q);
            derivatives.push_back(GetFirstDerivative(p0, p1, p2, p3, tt));
            lastEmitted = q;
            runLength = 0.0f;
        }
        previous = q;
        t = next;
    }
}

}  // namespace quellon::Commons::Extras::Spline
