/*
 * Checks the flat ribbon mesh that is laid along a spline. Enabling the generator builds the mesh,
 * and each later render of the spline rebuilds it through the spline's update event, as long as
 * the generator stays enabled. A build places a left and a right vertex at each step and joins
 * neighbouring pairs with quads. The generated positions are kept separately, and crossover
 * offsets are applied to those rather than to the current vertices.
 */
#include "commons/extras/spline/spline_mesh_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "commons/extras/spline/mesh_tools.h"
#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace spline_mesh_generator_test {
namespace {

using quellon::Commons::Extras::Spline::BezierControlPointMode;
using quellon::Commons::Extras::Spline::BezierSpline;
using quellon::Commons::Extras::Spline::MeshTools;
using quellon::Commons::Extras::Spline::SplineMeshGenerator;
using Space = BezierSpline::Space;

// The default tolerance is loose enough for points interpolated between rendered samples.
void ExpectNear(eng::Vec3 actual, eng::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// From (0, 0, 0) to (1, 0, 0), the inner points at thirds.
std::vector<eng::Vec3> StraightUnit() {
    return {{0.0f, 0.0f, 0.0f}, {1.0f / 3.0f, 0.0f, 0.0f}, {2.0f / 3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
}

// A spline, its mesh filter and a generator on one object of the test world, switched on once
// everything is set.
struct Ribbon {
    explicit Ribbon(std::vector<eng::Vec3> points, float step = 0.3f, float halfWidth = 0.5f) {
        eng::SceneObject& object = eng::CreateObject("Slide");
        // Kept inactive while it is put together, because the generator builds as soon as it is
        // enabled and would otherwise run before its spline and mesh filter are set.
        object.SetActive(false);
        spline = object.AddComponent<BezierSpline>();
        spline->points = std::move(points);
        // One mode per joint, as the spline's layout of three points per curve plus a first one
        // requires.
        spline->modes.assign(spline->points.size() / 3 + 1, BezierControlPointMode::Free);
        filter = object.AddComponent<eng::MeshFilter>();
        generator = object.AddComponent<SplineMeshGenerator>();
        generator->spline = spline;
        generator->meshFilter = filter;
        generator->stepLength = step;
        generator->width = halfWidth;
        object.SetActive(true);
    }
    // Dereferences the filter's mesh, so it may be called only after a build has put one there.
    const eng::Mesh& Mesh() const { return *filter->mesh; }
    // The span of pair i, from its left vertex to its right.
    eng::Vec3 Span(std::size_t i) const { return Mesh().Vertices()[2 * i + 1] - Mesh().Vertices()[2 * i]; }

    // These three pointers do not own their components, so each test declares its TestWorld before
    // its Ribbon and the world goes last.
    BezierSpline* spline = nullptr;
    eng::MeshFilter* filter = nullptr;
    SplineMeshGenerator* generator = nullptr;
};

TEST(MeshTools, AQuadIsTwoTrianglesWoundOneWayOrTheOther) {
    std::vector<int> indices{9};
    // With the flag set the corners come out as 0 1 2 and 2 1 3; without it as 0 2 1 and 2 3 1.
    // Both cover the same quad but face opposite ways.
    MeshTools::GenerateQuad(0, 2, 1, 3, true, indices);
    MeshTools::GenerateQuad(0, 2, 1, 3, false, indices);
    EXPECT_EQ(indices, (std::vector<int>{9, 0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1})) << "appended, in order";
}

TEST(SplineMeshGenerator, AUnitSplineInStepsOfPointThreeGivesFourPairsAndThreeInvertedQuads) {
    const testsupport::TestWorld world;
    const Ribbon ribbon(StraightUnit());
    ASSERT_TRUE(ribbon.filter->mesh) << "built when enabled, before anything else rendered the spline";
    const eng::Mesh& mesh = ribbon.Mesh();

    // Side = tangent x up = (0, 0, 1): left is -z. Nothing lies between 0.9 and the end at 1.
    const float at[] = {0.0f, 0.3f, 0.6f, 0.9f};
    // ceil(1 / 0.3) = 4 pairs, two vertices each.
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(mesh.Vertices()[2 * i], {at[i], 0.0f, -0.5f});
        ExpectNear(mesh.Vertices()[2 * i + 1], {at[i], 0.0f, 0.5f});
        EXPECT_EQ(ribbon.generator->VertexIndicesBySegment()[i],
                  (std::array<int, 2>{int(2 * i), int(2 * i + 1)}));
    }
    ASSERT_EQ(mesh.SubMeshCount(), 1);
    // Quad i joins vertices 2i to 2i + 3 in the flagged winding, so three quads make 18 indices
    // and neighbouring quads share a pair.
    EXPECT_EQ(mesh.Triangles(0), (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7}));
    EXPECT_EQ(mesh.Normals(), std::vector<eng::Vec3>(8, eng::kUp));
    EXPECT_TRUE(mesh.Uvs(0).empty());
    // Until a crossover is applied, the kept positions and the mesh are the same.
    EXPECT_EQ(ribbon.generator->OriginalVerticePositions(), mesh.Vertices());
}

TEST(SplineMeshGenerator, TheFirstPairTakesTheTangentOneStepInAndTheSideIsNotNormalised) {
    const testsupport::TestWorld world;
    // A quarter turn: the tangent at the start (+z) differs from the one a step in.
    const Ribbon curve({{0, 0, 0}, {0, 0, 1}, {0.45f, 0, 1.55f}, {1, 0, 1.55f}});
    // The tangent one step in, at 0.3, stands in for the one at the start, so the first pair is
    // square to this direction and not to +z.
    const eng::Vec3 stepIn = curve.spline->GetTangentsAtDistance(0.3f, Space::Local);
    ExpectNear(curve.Span(0), 2.0f * 0.5f * eng::Cross(stepIn, eng::kUp));
    {
        SCOPED_TRACE("the second pair stands at 0.3 too");
        ExpectNear(curve.Span(0), curve.Span(1));
    }
    EXPECT_GT(eng::Length(curve.Span(0) - curve.Span(2)), 0.05f) << "further on the ribbon turns";

    // Falling at 45 degrees the ribbon is cos 45 of its level width.
    const Ribbon slope({{0, 0, 0}, {1, -1, 0}, {2, -2, 0}, {3, -3, 0}});
    // The unit tangent (0.707, -0.707, 0) crossed with up has a length of only 0.707, and leaving
    // it unnormalised narrows the ribbon from 1 to about 0.707.
    EXPECT_NEAR(eng::Length(slope.Span(1)), 2.0f * 0.5f * std::sqrt(0.5f), 1e-3f);
}

TEST(SplineMeshGenerator, AReRenderRebuildsIntoTheSameMeshAndADisabledGeneratorIgnoresIt) {
    const testsupport::TestWorld world;
    Ribbon ribbon(StraightUnit());
    const eng::Mesh* mesh = ribbon.filter->mesh.get();
    const auto version = mesh->Version();

    ribbon.spline->points = {{0, 0, 0}, {2.0f / 3.0f, 0, 0}, {4.0f / 3.0f, 0, 0}, {2, 0, 0}};
    // The generator is not called directly: the render's update event is what makes it rebuild.
    ribbon.spline->UpdateSpline();
    EXPECT_EQ(ribbon.filter->mesh.get(), mesh) << "one mesh object, kept";
    EXPECT_GT(mesh->Version(), version);
    EXPECT_EQ(mesh->Vertices().size(), 14u) << "ceil(2 / 0.3) = 7 pairs";
    EXPECT_EQ(mesh->Triangles(0).size(), 36u) << "cleared first: 6 quads, not 3 more";
    EXPECT_EQ(ribbon.generator->OriginalVerticePositions().size(), 14u);

    ribbon.generator->SetEnabled(false);
    ribbon.spline->points = StraightUnit();
    ribbon.spline->UpdateSpline();
    EXPECT_EQ(mesh->Vertices().size(), 14u) << "unsubscribed while disabled";
    // The spline was rendered again while nobody listened, so enabling has to build from its
    // present samples instead of waiting for the next event.
    ribbon.generator->SetEnabled(true);
    EXPECT_EQ(mesh->Vertices().size(), 8u) << "built again on enabling";
}

TEST(SplineMeshGenerator, ASplineOfNoLengthGivesAnEmptyMesh) {
    const testsupport::TestWorld world;
    const Ribbon point({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    // A mesh is still assigned when there is nothing to draw, so readers of the filter find an
    // empty mesh rather than none.
    ASSERT_TRUE(point.filter->mesh);
    EXPECT_TRUE(point.Mesh().Vertices().empty());
    EXPECT_TRUE(point.Mesh().Triangles(0).empty());
}

TEST(SplineMeshGenerator, ACrossoverMovesTheFirstSegmentsFromWhereTheyWereGenerated) {
    const testsupport::TestWorld world;
    Ribbon ribbon(StraightUnit());
    // A copy, so that the later comparison would notice if a crossover changed the generator's own
    // list.
    const std::vector<eng::Vec3> original = ribbon.generator->OriginalVerticePositions();
    const eng::Vec3 first{0, 1, 0}, second{0, 0, 2};
    ribbon.generator->SetCrossOverDistance(0.65f, first);   // segments at 0, 0.3, 0.6
    ribbon.generator->SetCrossOverDistance(0.35f, second);  // at 0 and 0.3
    const std::vector<eng::Vec3>& now = ribbon.Mesh().Vertices();
    // Vertices 0 to 3 are the pairs at 0 and 0.3, reached by both calls. They end at original +
    // second, because each call starts again from the generated positions.
    for (std::size_t v = 0; v < 4; ++v)
        EXPECT_EQ(now[v], original[v] + second) << "not on top of the first offset: " << v;
    EXPECT_EQ(now[4], original[4] + first) << "the first call's segment beyond the second's reach stays";
    // The pair at 0.9 lies beyond both distances and is never moved.
    EXPECT_EQ(now[6], original[6]);
    EXPECT_EQ(ribbon.generator->OriginalVerticePositions(), original);

    // A zero offset over the whole ribbon therefore undoes earlier crossovers without a rebuild.
    ribbon.generator->SetCrossOverDistance(50.0f, eng::kZero3);
    EXPECT_EQ(ribbon.Mesh().Vertices(), original) << "clamped to the length, every segment reached";
}

TEST(SplineMeshGenerator, AStepThatIsNotAFiniteNumberAboveZeroIsRefusedNamingTheObject) {
    const testsupport::TestWorld world;
    const float refused[] = {0.0f, -0.3f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), 1e-7f /* ten million pairs */};
    Ribbon ribbon(StraightUnit());
    for (const float step : refused) {
        SCOPED_TRACE(step);
        ribbon.generator->stepLength = step;
        try {
            // The build runs inside the update event, so its error comes out of UpdateSpline.
            ribbon.spline->UpdateSpline();
            ADD_FAILURE() << "built";
        } catch (const eng::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "stepLength");
            EXPECT_NE(error.Message().find("[SplineMeshGenerator] Slide: "), std::string::npos)
                << error.Message();
        }
        // The step is checked before the mesh is cleared, so a refused build leaves the earlier
        // four pairs untouched.
        EXPECT_EQ(ribbon.Mesh().Vertices().size(), 8u) << "the last ribbon stays";
        // Validate reports the first four steps by their value alone. 1e-7 is finite and above
        // zero, so it passes there and is refused only in the build, where the spline's length
        // gives the number of pairs.
        EXPECT_EQ(ribbon.generator->Validate().has_value(), step != 1e-7f);
    }
}

}  // namespace
}  // namespace spline_mesh_generator_test
