/*
 * Builds a ribbon mesh from a spline's distance queries and can shift its leading part afterwards.
 * OnEnable subscribes to the spline, and each render of it leads to OnSplineUpdate, which refills
 * the vertex lists and applies them to the mesh. SetCrossOverDistance then works on those same
 * lists, so it needs an earlier build to have something to move, and the next build discards its
 * offsets.
 */
#include "commons/extras/spline/spline_mesh_generator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commons/extras/spline/mesh_tools.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"

namespace quellon::Commons::Extras::Spline {

namespace {

using Space = BezierSpline::Space;

bool UsableStep(float step) {
    return std::isfinite(step) && step > 0.0f;
}

}  // namespace

std::optional<eng::FieldFault> SplineMeshGenerator::Validate() const {
    if (UsableStep(stepLength)) return std::nullopt;
    return eng::FieldFault{"/stepLength", "a ribbon's step length must be a finite number above 0"};
}

BezierSpline& SplineMeshGenerator::Spline() const {
    if (!spline) {
        throw eng::InvalidOperationError("[SplineMeshGenerator] " + GetObject().Name() + " has no spline");
    }
    return *spline;
}

void SplineMeshGenerator::OnEnable() {
    if (!spline) return;
    // Subscribed before the spline may be rendered below, so that render already builds the ribbon
    // through the event.
    splineUpdated_ = spline->OnUpdated.Subscribe([this] { OnSplineUpdate(); }, Weak());
    // A spline renders when its owner first asks (a slide at level set-up), which may have been before
    // this was enabled: so the ribbon is built here too, rendering the spline if nothing has yet.
    if (spline->RenderedDistances().empty()) {
        spline->UpdateSpline();
    } else {
        OnSplineUpdate();
    }
}

void SplineMeshGenerator::OnDisable() {
    splineUpdated_.Release();
}

void SplineMeshGenerator::OnSplineUpdate() {
    BezierSpline& source = Spline();
    const std::string refused = "[SplineMeshGenerator] " + GetObject().Name() + ": ";
    if (!UsableStep(stepLength)) {
        throw eng::ArgumentOutOfRangeError("stepLength",
                                           refused + "the step length must be a finite number above 0, not " +
                                               eng::Text::Shortest(stepLength));
    }
    const float length = source.Length();
    // A length of 1 with a step of 0.3 gives 4 pairs, at 0, 0.3, 0.6 and 0.9.
    const float pairs = std::ceil(length / stepLength);
    // Written as a negation so that NaN is refused too. It stands before the cast to int and
    // before the mesh is cleared, so a refused step leaves the old ribbon intact.
    if (!(pairs <= static_cast<float>(kMaxVertexPairs))) {
        throw eng::ArgumentOutOfRangeError(
            "stepLength", refused + "a step of " + eng::Text::Shortest(stepLength) + " along " +
                              eng::Text::Shortest(length) + " units makes more than " +
                              std::to_string(kMaxVertexPairs) + " vertex pairs");
    }

    if (!mesh) mesh = std::make_shared<eng::Mesh>();
    mesh->Clear();
    const int n = static_cast<int>(pairs);
    const auto capacity = static_cast<std::size_t>(2 * n);
    vertexIndicesBySegment.assign(static_cast<std::size_t>(n), {0, 0});
    vertices.clear();
    vertices.reserve(capacity);
    normals.clear();
    normals.reserve(capacity);
    uvs.clear();
    uvs.reserve(capacity);
    indices.resize(1);
    indices[0].clear();

    float s = 0.0f;
    // A spline of length 0 makes no pairs and so no distance queries, which would otherwise render
    // the spline again and raise this update from within itself.
    for (int i = 0; i < n; ++i) {
        // The first pair takes the tangent one step in, the same one the second pair uses.
        const eng::Vec3 tangent = source.GetTangentsAtDistance(i == 0 ? stepLength : s, Space::Local);
        const eng::Vec3 side = eng::Cross(tangent, eng::kUp);
        const eng::Vec3 point = source.GetPointAtDistance(s, Space::Local);
        const int left = static_cast<int>(vertices.size());
        vertices.push_back(point - side * width);
        vertices.push_back(point + side * width);
        vertexIndicesBySegment[static_cast<std::size_t>(i)] = {left, left + 1};
        normals.push_back(eng::kUp);
        normals.push_back(eng::kUp);
        // Each pair after the first closes a quad with the one before it, so 4 pairs make 3 quads.
        if (i >= 1) {
            const std::array<int, 2>& previous = vertexIndicesBySegment[static_cast<std::size_t>(i - 1)];
            MeshTools::GenerateQuad(previous[0], left, previous[1], left + 1, true, indices[0]);
        }
        s += std::min(stepLength, length - s);
    }

    // Kept apart from the working vertices so that repeated offsets don't add up.
    originalVerticePositions = vertices;
    MeshTools::ApplyToMesh(*mesh, vertices, normals, indices, uvs);
    if (meshFilter) meshFilter->mesh = mesh;
}

void SplineMeshGenerator::SetCrossOverDistance(float crossOverValue, eng::Vec3 crossoverOffset) {
    const float value = std::min(crossOverValue, Spline().Length());
    // Segment i starts at i * stepLength: with a step of 0.5 and a value of 1.2, segments 0, 1 and
    // 2 move. Those further on stay as they are, including any offset from an earlier call.
    for (std::size_t i = 0; static_cast<float>(i) * stepLength < value && i < vertexIndicesBySegment.size();
         ++i) {
        for (const int v : vertexIndicesBySegment[i]) {
            const auto at = static_cast<std::size_t>(v);
            vertices[at] = originalVerticePositions[at] + crossoverOffset;
        }
        MeshTools::ApplyToMesh(*mesh, vertices, normals, indices, uvs);
    }
}

}  // namespace quellon::Commons::Extras::Spline
