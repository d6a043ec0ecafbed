/*
 * Turns a chain of Bezier control points into closely spaced samples and answers position,
 * velocity and tangent queries from them. UpdateSpline captures the object's matrix, Render fills
 * parallel lists that share one index, and the distance queries pick two neighbouring samples
 * through GetDistanceLerp and blend them. GetPoint and GetVelocity skip the samples and evaluate
 * the curve itself. An edited point or mode goes through EnforceMode, which realigns the opposite
 * handle; the samples keep the old shape until UpdateSpline runs again.
 */
#include "commons/extras/spline/bezier_spline.h"

#include <algorithm>

#include "commons/extras/spline/bezier.h"
#include "engine/core/errors.h"
#include "engine/math/scalar.h"

namespace quellon::Commons::Extras::Spline {

// The matrix must be captured before Render, which turns local samples into world ones with it.
// Listeners are told last, so they find complete samples and a cleared flag.
void BezierSpline::UpdateSpline() {
    localToWorld = Xform().LocalToWorld();
    Render();
    isNeedingUpdate = false;
    OnUpdated.Raise();
}

void BezierSpline::Render() {
    const int count = ControlPointCount();
    const eng::Vec3 first = count > 0 ? points[0] : eng::kZero3;
    localRenderedPoints.assign(1, first);
    // The derivative of a cubic at its start is 3 * (p1 - p0). It is seeded here because
    // RenderBezierByLength leaves out p0.
    localRenderedDerivatives.assign(1, count > 1 ? 3.0f * (points[1] - first) : eng::kZero3);
    renderedDistances.assign(1, 0.0f);
    // Runs for whole curves only: 7 points give k = 0 and 1, while 6 give just k = 0 and the two
    // spare points are ignored. As each curve leaves out its first point, a joint is sampled once.
    for (int k = 0; 3 * k < count - 3; ++k) {
        const auto i = static_cast<std::size_t>(3 * k);
        Bezier::RenderBezierByLength(points[i], points[i + 1], points[i + 2], points[i + 3], curvePoints,
                                     curveDerivatives, curveLengths, LENGTH_CALCULATION_RESOLUTION, ACCURACY);
        localRenderedPoints.insert(localRenderedPoints.end(), curvePoints.begin(), curvePoints.end());
        localRenderedDerivatives.insert(localRenderedDerivatives.end(), curveDerivatives.begin(),
                                        curveDerivatives.end());
        // Read before the loop below appends, since back() then changes. It shifts the curve's own
        // distances to distances from the spline's start, which are in local units, without the
        // object's scale.
        const float before = renderedDistances.back();
        for (const float curveLength : curveLengths)
            renderedDistances.push_back(curveLength + before);
    }

    const std::size_t samples = localRenderedPoints.size();
    localRenderedTangents.resize(samples);
    renderedPoints.resize(samples);
    renderedDerivatives.resize(samples);
    renderedTangents.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        localRenderedTangents[i] = eng::Normalized(localRenderedDerivatives[i]);
        renderedPoints[i] = eng::TransformVector(localToWorld, localRenderedPoints[i]);
        renderedDerivatives[i] = eng::TransformVector(localToWorld, localRenderedDerivatives[i]);
        renderedTangents[i] = eng::TransformVector(localToWorld, localRenderedTangents[i]);
    }
    length = renderedDistances.back();
}

BezierSpline::Lerp BezierSpline::GetDistanceLerp(float distance) {
    if (renderedPoints.empty() || length == 0.0f) UpdateSpline();
    const std::size_t samples = renderedDistances.size();
    // Nothing to lerp between: a spline without a whole curve is its first point.
    if (samples < 2) return {};
    // Both ends are settled here, so the search below only sees distances strictly inside the
    // spline. Zero needs its own case because no interval includes its lower bound.
    if (distance >= length) return {samples - 2, samples - 1, 1.0f};
    if (distance <= 0.0f) return {0, 1, 0.0f};
    // With samples at 0, 0.01 and 0.02, a distance of 0.015 gives {1, 2, 0.5}. Two samples at the
    // same distance can never match, so the fraction is never taken over an empty interval.
    for (std::size_t i = 1; i < samples; ++i) {
        const float from = renderedDistances[i - 1];
        const float to = renderedDistances[i];
        if (from < distance && distance <= to) return {i - 1, i, eng::InverseLerp(from, to, distance)};
    }
    // A NaN distance ends up here, as it fails every comparison above.
    throw eng::InvalidOperationError(
        "Distance is out of bounds, there must be a problem with length calculation.");
}

eng::Vec3 BezierSpline::GetPointAtDistance(float dist, Space space) {
    const Lerp at = GetDistanceLerp(dist);
    if (space == Space::Local)
        return eng::Lerp(localRenderedPoints[at.from], localRenderedPoints[at.to], at.fraction);
    // The world samples were made without translation, so the current position is added now.
    // Velocities and tangents are directions and get none.
    return eng::Lerp(renderedPoints[at.from], renderedPoints[at.to], at.fraction) + Xform().Position();
}

eng::Vec3 BezierSpline::GetVelocityAtDistance(float dist, Space space) {
    const Lerp at = GetDistanceLerp(dist);
    const std::vector<eng::Vec3>& samples =
        space == Space::Local ? localRenderedDerivatives : renderedDerivatives;
    return eng::Lerp(samples[at.from], samples[at.to], at.fraction);
}

eng::Vec3 BezierSpline::GetTangentsAtDistance(float dist, Space space) {
    const Lerp at = GetDistanceLerp(dist);
    const std::vector<eng::Vec3>& samples = space == Space::Local ? localRenderedTangents : renderedTangents;
    return eng::Lerp(samples[at.from], samples[at.to], at.fraction);
}

// A plain share of the last rendered length: t = 0.5 on a length of 8 gives 4. That is not
// generally where GetPoint(0.5) lies, because the curve parameter gives each curve an equal share
// whatever its length.
float BezierSpline::GetDistance(float t) const {
    return eng::Clamp01(t) * length;
}

int BezierSpline::CurveAt(float& t) const {
    if (CurveCount() < 1)
        throw eng::InvalidOperationError("a spline needs at least one whole curve (4 control points)");
    // Scaling t = 1 would give a curve number one past the last, so the end is answered as the
    // last curve at its own t = 1.
    if (t >= 1.0f) {
        t = 1.0f;
        return ControlPointCount() - 4;
    }
    // With 7 points, so 2 curves, t = 0.75 becomes 1.5: curve 1, local t = 0.5, first point 3.
    t = eng::Clamp01(t) * static_cast<float>(CurveCount());
    const int curve = static_cast<int>(t);
    t -= static_cast<float>(curve);
    return curve * 3;
}

eng::Vec3 BezierSpline::GetPoint(float t) const {
    const auto i = static_cast<std::size_t>(CurveAt(t));
    return eng::TransformPoint(localToWorld,
                               Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

eng::Vec3 BezierSpline::GetVelocity(float t) const {
    const auto i = static_cast<std::size_t>(CurveAt(t));
    return eng::TransformVector(
        localToWorld, Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

// A joint shares its mode with the handles on both sides: indices 2, 3 and 4 all give joint 1,
// while 0 and 1 give joint 0.
BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    return modes.at(static_cast<std::size_t>((index + 1) / 3));
}

void BezierSpline::SetControlPoint(int index, eng::Vec3 point, Space space) {
    if (space == Space::World) point = Xform().InverseTransformPoint(point);
    isNeedingUpdate = true;
    const int count = ControlPointCount();
    if (index % 3 == 0) {
        // Moving a joint carries its handles along by the same delta, so it must be taken before
        // the point is overwritten. In a loop the first and last points are one joint, so both are
        // written and the handles at 1 and count - 2 both follow.
        const eng::Vec3 delta = point - Point(index);
        if (loop && index == 0) {
            Point(1) += delta;
            Point(count - 2) += delta;
            Point(count - 1) = point;
        } else if (loop && index == count - 1) {
            Point(0) = point;
            Point(1) += delta;
            Point(index - 1) += delta;
        } else {
            if (index > 0) Point(index - 1) += delta;
            if (index + 1 < count) Point(index + 1) += delta;
        }
    }
    Point(index) = point;
    EnforceMode(index);
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const auto joint = static_cast<std::size_t>((index + 1) / 3);
    modes.at(joint) = mode;
    // A loop's first and last joints are the same place and must keep equal modes.
    if (loop) {
        if (joint == 0)
            modes.back() = mode;
        else if (joint == modes.size() - 1)
            modes.front() = mode;
    }
    EnforceMode(index);
}

void BezierSpline::SetLoop(bool value) {
    loop = value;
    if (!value) return;
    modes.at(modes.size() - 1) = modes.at(0);
    // Setting the first point to its own value gives a zero delta, so no handle is carried along,
    // but the last point is placed on the first and EnforceMode aligns the handles across the
    // seam.
    SetControlPoint(0, Point(0), Space::Local);
}

void BezierSpline::EnforceMode(int index) {
    const int joint = (index + 1) / 3;
    const BezierControlPointMode mode = modes.at(static_cast<std::size_t>(joint));
    const int lastJoint = static_cast<int>(modes.size()) - 1;
    // The end joints of an open spline have one handle each, so there is nothing to align.
    if (mode == BezierControlPointMode::Free || (!loop && (joint == 0 || joint == lastJoint))) return;

    const int count = ControlPointCount();
    // Steps over the doubled seam point of a loop: with 7 points, -1 becomes 5 and 7 becomes 1.
    const auto wrap = [count](int i) { return i < 0 ? count - 2 : (i >= count ? 1 : i); };
    const int middle = joint * 3;
    // The handle on the edited side stays and the other one moves. Editing the joint itself keeps
    // the handle before it: index 3 fixes 2 and moves 4, index 4 fixes 4 and moves 2.
    const int fixed = wrap(index <= middle ? middle - 1 : middle + 1);
    const int enforced = wrap(index <= middle ? middle + 1 : middle - 1);

    // With the joint at x = 3 and the fixed handle at x = 1, Mirrored puts the other at x = 5.
    // Aligned keeps that handle's own distance, so one that was 1 away lands at x = 4.
    eng::Vec3 tangent = Point(middle) - Point(fixed);
    if (mode == BezierControlPointMode::Aligned)
        tangent = eng::Normalized(tangent) * eng::Distance(Point(middle), Point(enforced));
    Point(enforced) = Point(middle) + tangent;
    isNeedingUpdate = true;
}

void BezierSpline::AddCurve() {
    // Raises when there is no whole curve yet, before any point has been added.
    const eng::Vec3 direction = GetDirection(1.0f);
    eng::Vec3 point = points.back();
    for (int i = 0; i < 3; ++i) {
        point += direction * 1.5f;
        points.push_back(point);
    }
    modes.push_back(modes.at(modes.size() - 1));
    isNeedingUpdate = true;
    // The former end point now has a handle on each side: going from 4 to 7 points, this is index
    // 3, and handle 4 is aligned to handle 2.
    EnforceMode(ControlPointCount() - 4);
    if (loop) {
        points.back() = points.front();
        modes.back() = modes.front();
        EnforceMode(0);
    }
}

void BezierSpline::Reverse() {
    std::reverse(points.begin(), points.end());
    isNeedingUpdate = true;
}

void BezierSpline::Reset() {
    points = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    // One curve has two joints, so two modes.
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    isNeedingUpdate = true;
}

}  // namespace quellon::Commons::Extras::Spline
