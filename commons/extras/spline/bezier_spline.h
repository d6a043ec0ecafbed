#pragma once

#include <vector>

#include "commons/extras/spline/bezier_control_point_mode.h"
#include "engine/events/event.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace quellon::Commons::Extras::Spline {

// A chain of cubic Bezier curves edited as control points in the object's local space: curve k uses
// points 3k..3k+3. It is rendered once into samples about LENGTH_CALCULATION_RESOLUTION apart along
// the curve with their distances from the start, and queried by distance many times. World samples
// hold the object's rotation and scale as they were at the last render; its position is added at
// query time, so moving the object needs no re-render but turning or scaling it does.
class BezierSpline : public eng::Component {
  public:
    enum class Space { World = 0, Local = 1 };

    static constexpr float LENGTH_CALCULATION_RESOLUTION = 0.01f;
    static constexpr float ACCURACY = 100.0f;  // parameter steps per estimated unit of length

    // After every re-render.
    eng::Event<> OnUpdated;

    eng::Transform& Xform() const { return GetTransform(); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    int ControlPointCount() const { return static_cast<int>(points.size()); }
    bool Loop() const { return loop; }
    // Looping copies the first joint's mode to the last and joins the last point to the first.
    void SetLoop(bool value);
    const std::vector<eng::Vec3>& RenderedPoints() const { return renderedPoints; }
    const std::vector<eng::Vec3>& RenderedDerivatives() const { return renderedDerivatives; }
    const std::vector<eng::Vec3>& RenderedTangents() const { return renderedTangents; }
    const std::vector<float>& RenderedDistances() const { return renderedDistances; }
    float Length() const { return length; }
    bool IsNeedingUpdate() const { return isNeedingUpdate; }

    // Captures the object's matrix and re-renders the samples.
    void UpdateSpline();
    // At an arc-length distance, clamped to the spline. A spline not rendered yet (or of length 0) is
    // rendered first; one with a single sample answers that sample.
    eng::Vec3 GetPointAtDistance(float dist, Space space);
    eng::Vec3 GetVelocityAtDistance(float dist, Space space);
    // Lerped between two unit tangents, so slightly shorter than 1 between samples.
    eng::Vec3 GetTangentsAtDistance(float dist, Space space);
    float GetDistance(float t) const;
    float GetLinearTimeAtDistance(float dist) const { return dist / length; }

    // Editing; the game itself only reads.
    eng::Vec3 GetControlPoint(int index) const { return points.at(static_cast<std::size_t>(index)); }
    void SetControlPoint(int index, eng::Vec3 point, Space space);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    // Three points on along the end direction, 1.5 units apart.
    void AddCurve();
    void Reverse();
    void Reset();
    // By curve parameter over the whole spline, t in [0, 1], through the matrix of the last render.
    eng::Vec3 GetPoint(float t) const;
    eng::Vec3 GetVelocity(float t) const;
    eng::Vec3 GetDirection(float t) const { return eng::Normalized(GetVelocity(t)); }

    // Designer-set.
    std::vector<eng::Vec3> points;
    std::vector<BezierControlPointMode> modes;  // one per joint (point 3k)
    bool loop = false;

  private:
    struct Lerp {
        std::size_t from = 0;
        std::size_t to = 0;
        float fraction = 0.0f;
    };

    void Render();
    void EnforceMode(int index);
    Lerp GetDistanceLerp(float distance);
    // The curve and its local parameter for a whole-spline t; the first point's index.
    int CurveAt(float& t) const;
    eng::Vec3& Point(int index) { return points.at(static_cast<std::size_t>(index)); }

    eng::Mat4 localToWorld{1.0f};
    float length = 0.0f;
    std::vector<eng::Vec3> renderedPoints;
    std::vector<eng::Vec3> renderedDerivatives;
    std::vector<eng::Vec3> renderedTangents;
    std::vector<eng::Vec3> localRenderedPoints;
    std::vector<eng::Vec3> localRenderedDerivatives;
    std::vector<eng::Vec3> localRenderedTangents;
    std::vector<float> renderedDistances;
    bool isNeedingUpdate = false;
    // One curve's render, reused.
    std::vector<eng::Vec3> curvePoints;
    std::vector<eng::Vec3> curveDerivatives;
    std::vector<float> curveLengths;
};

}  // namespace quellon::Commons::Extras::Spline
