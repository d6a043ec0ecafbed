#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "commons/extras/spline/bezier_spline.h"
#include "engine/events/subscription.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace quellon::Commons::Extras::Spline {

// A flat ribbon along a spline, in the spline's local space: a pair of vertices every `stepLength` of
// arc length, `width` to either side of the tangent crossed with world up (not normalised, so the
// ribbon narrows where the spline climbs or falls). The last pair lies a whole number of steps from the
// start, up to one step short of the end. It is built when enabled and again whenever the spline
// re-renders, into one mesh object that is kept.
class SplineMeshGenerator final : public eng::Component {
  public:
    // No ribbon needs more pairs than this; a step that would make more is refused rather than let
    // a rebuild eat the memory.
    static constexpr int kMaxVertexPairs = 1 << 16;

    bool HasFrameHooks() const override { return false; }
    std::optional<eng::FieldFault> Validate() const override;
    // Subscribes to the spline and builds once: the spline may have rendered before this was enabled,
    // or not at all yet (it is then rendered now).
    void OnEnable() override;
    void OnDisable() override;

    // Rebuilds the ribbon. Refuses (ArgumentOutOfRangeError naming the object, nothing changed) a step
    // that is not a finite number above 0 or that makes more than kMaxVertexPairs pairs. A spline of
    // length 0 gives an empty mesh.
    void OnSplineUpdate();
    // Moves the segments within the first `crossOverValue` units (at most the spline's length) by the
    // offset, always from the positions they were generated at.
    void SetCrossOverDistance(float crossOverValue, eng::Vec3 crossoverOffset);

    const std::vector<eng::Vec3>& OriginalVerticePositions() const { return originalVerticePositions; }
    const std::vector<std::array<int, 2>>& VertexIndicesBySegment() const { return vertexIndicesBySegment; }

    // Designer-set.
    eng::Ref<eng::MeshFilter> meshFilter;
    eng::Ref<BezierSpline> spline;
    float stepLength = 0.0f;
    float width = 0.0f;                               // half the ribbon's width where the spline runs level
    eng::Vec3 widthDirectionRight{1.0f, 0.0f, 0.0f};  // kept for the designers; the build does not read it

  private:
    BezierSpline& Spline() const;

    std::vector<std::array<int, 2>> vertexIndicesBySegment;  // left, right
    std::vector<eng::Vec3> originalVerticePositions;
    std::vector<eng::Vec3> vertices;
    std::vector<eng::Vec3> normals;
    std::vector<std::vector<int>> indices;  // one list a sub-mesh: one
    std::vector<eng::Vec2> uvs;             // left empty: the ribbon has no texture coordinates
    std::shared_ptr<eng::Mesh> mesh;
    eng::Subscription splineUpdated_;
};

}  // namespace quellon::Commons::Extras::Spline
