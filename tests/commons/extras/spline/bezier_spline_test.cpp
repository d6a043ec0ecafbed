/*
 * Exercises curve sampling and the spline component built on it. Control points are edited in
 * local or world space, UpdateSpline turns them into samples with tangents and running distances,
 * and the distance queries interpolate between those samples. Edits mark the spline as needing an
 * update, while a query on a spline never rendered renders it first. The object's position is
 * applied when a query is made, but its rotation only at a render, so several tests depend on
 * where UpdateSpline is called.
 */
#include "commons/extras/spline/bezier_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "commons/extras/spline/bezier.h"
#include "engine/core/errors.h"
#include "engine/math/quaternion.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace quellon::Commons::Extras::Spline {
namespace {

using Mode = BezierControlPointMode;
using Space = BezierSpline::Space;

constexpr float kNear = 1e-4f;

// Compares each component separately, so a failure shows which axis is off. The checks are
// non-fatal and the test goes on.
void ExpectNear(eng::Vec3 actual, eng::Vec3 expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A spline on its own object in an empty world.
struct SplineFixture {
    // Leaving out the modes gives one Free mode per joint, points.size() / 3 + 1: four points give
    // 2, seven give 3.
    explicit SplineFixture(std::vector<eng::Vec3> points, std::vector<Mode> modes = {}) {
        // Created in the constructor body, when the world member already exists.
        spline = eng::CreateObject("Slide").AddComponent<BezierSpline>();
        spline->points = std::move(points);
        spline->modes = modes.empty() ? std::vector<Mode>(spline->points.size() / 3 + 1, Mode::Free) : modes;
    }
    // Must live as long as the spline pointer is used, since that pointer does not own the
    // component.
    testsupport::TestWorld world;
    BezierSpline* spline = nullptr;
};

// From (0, 0, 0) to (1, 0, 0) with the inner points at thirds: the parameter runs at constant speed.
std::vector<eng::Vec3> StraightUnit() {
    // The derivative is 3 * (1/3, 0, 0) = (1, 0, 0) at each t, so t, the distance travelled and x
    // agree up to rounding, which lets the tests read expected points straight off the distance.
    return {{0.0f, 0.0f, 0.0f}, {1.0f / 3.0f, 0.0f, 0.0f}, {2.0f / 3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
}

TEST(BezierRender, AStraightCurveGivesSamplesOneHundredthApartEndingExactlyAtItsEndWithoutItsStart) {
    const std::vector<eng::Vec3> p = StraightUnit();
    std::vector<eng::Vec3> points;
    std::vector<eng::Vec3> derivatives;
    std::vector<float> lengths;
    Bezier::RenderBezierByLength(p[0], p[1], p[2], p[3], points, derivatives, lengths, 0.01f, 100.0f);

    // A unit length in steps of 0.01 takes 100 samples. One more is allowed because rounding can
    // leave a tiny last step before t = 1.
    ASSERT_GE(points.size(), 100u);
    ASSERT_LE(points.size(), 101u);
    ASSERT_EQ(derivatives.size(), points.size());
    ASSERT_EQ(lengths.size(), points.size());
    ExpectNear(points.front(), {0.01f, 0.0f, 0.0f});
    EXPECT_EQ(points.back(), p[3]) << "the last sample is taken at t = 1 itself";
    // The derivative of a cubic Bezier curve at t = 1 is three times the last leg of its control
    // polygon, and it is stored without being normalised.
    ExpectNear(derivatives.back(), 3.0f * (p[3] - p[2]));
    EXPECT_NEAR(lengths.back(), 1.0f, 1e-3f);
    eng::Vec3 previous = p[0];
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        const float step = eng::Distance(previous, points[i]);
        EXPECT_LE(step, 0.01f + 1e-5f);
        // The last step is exempt from the even spacing: it stops at t = 1 wherever that falls, so
        // it may be shorter than 0.01.
        if (i + 1 < points.size()) {
            EXPECT_NEAR(step, 0.01f, 1e-4f) << "the overshoot is pulled back";
        }
        previous = points[i];
    }
}

TEST(BezierRender, ACurveOfNoLengthGivesNoSamples) {
    const eng::Vec3 p{2.0f, 3.0f, 4.0f};
    // Each list starts with one stale entry, so the checks below also prove that the call clears
    // its outputs rather than appending to them.
    std::vector<eng::Vec3> points{p};
    std::vector<eng::Vec3> derivatives{p};
    std::vector<float> lengths{1.0f};
    Bezier::RenderBezierByLength(p, p, p, p, points, derivatives, lengths, 0.01f, 100.0f);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(derivatives.empty());
    EXPECT_TRUE(lengths.empty());
}

TEST(BezierSpline, AStraightSplineStartsWithItsFirstPointAndMeasuresItsLength) {
    SplineFixture f(StraightUnit());
    f.spline->UpdateSpline();
    const std::vector<eng::Vec3>& samples = f.spline->RenderedPoints();
    // One more than the 100 to 101 samples of the curve itself, because the curve leaves out its
    // start and the spline puts its first point in front.
    ASSERT_GE(samples.size(), 101u);
    ASSERT_LE(samples.size(), 102u);
    EXPECT_EQ(samples.front(), eng::kZero3);
    EXPECT_EQ(samples.back(), (eng::Vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(f.spline->RenderedDistances().front(), 0.0f);
    EXPECT_NEAR(f.spline->Length(), 1.0f, 1e-3f);
    // The length is the distance of the last sample, so length and distance queries cannot
    // disagree about where the spline ends.
    EXPECT_FLOAT_EQ(f.spline->Length(), f.spline->RenderedDistances().back());
    ExpectNear(f.spline->RenderedTangents().front(), {1.0f, 0.0f, 0.0f});
    ExpectNear(f.spline->GetPointAtDistance(0.5f, Space::World), {0.5f, 0.0f, 0.0f}, 1e-3f);
}

TEST(BezierSpline, DistancesOutsideTheSplineClampToItsEnds) {
    SplineFixture f(StraightUnit());
    // Lifting the object by 2 shows that clamped answers are also moved into world space.
    f.spline->Xform().SetPosition({0.0f, 2.0f, 0.0f});
    f.spline->UpdateSpline();
    const float length = f.spline->Length();
    struct Case {
        const char* name;
        float distance;
        eng::Vec3 point;
    };
    for (const Case& c :
         {Case{"past the end", length + 5.0f, {1.0f, 2.0f, 0.0f}},
          Case{"at the end", length, {1.0f, 2.0f, 0.0f}}, Case{"before the start", -1.0f, {0.0f, 2.0f, 0.0f}},
          Case{"at the start", 0.0f, {0.0f, 2.0f, 0.0f}}}) {
        SCOPED_TRACE(c.name);
        // Compared exactly, so clamping has to land on the end points themselves and not merely
        // close to them.
        EXPECT_EQ(f.spline->GetPointAtDistance(c.distance, Space::World), c.point);
        ExpectNear(f.spline->GetTangentsAtDistance(c.distance, Space::World), {1.0f, 0.0f, 0.0f});
    }
}

TEST(BezierSpline, ADistanceBetweenNoTwoSamplesFailsNamingTheLengthCalculation) {
    SplineFixture f(StraightUnit());
    f.spline->UpdateSpline();
    try {
        // Ordered comparisons with NaN are false, so it slips past the clamping at both ends and
        // then fits between no two samples, which is how the error is reached.
        f.spline->GetPointAtDistance(std::numeric_limits<float>::quiet_NaN(), Space::World);
        FAIL() << "no error";
    } catch (const eng::Error& error) {
        EXPECT_STREQ(error.what(),
                     "Distance is out of bounds, there must be a problem with length calculation.");
    }
}

TEST(BezierSpline, MovingTheObjectShiftsWorldQueriesWithoutARender) {
    SplineFixture f(StraightUnit());
    f.spline->UpdateSpline();
    int renders = 0;
    // Subscribed after the first render, so the counter sees only renders caused by the move or
    // the queries after it.
    const eng::Subscription counting = f.spline->OnUpdated.Subscribe([&] { ++renders; });
    const eng::Vec3 before = f.spline->GetPointAtDistance(0.25f, Space::World);

    f.spline->Xform().SetPosition({10.0f, 0.0f, 0.0f});

    // The current position is added to the stored sample at query time: local x = 0.25 becomes
    // 10.25 without sampling again.
    EXPECT_EQ(f.spline->GetPointAtDistance(0.25f, Space::World), before + eng::Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(f.spline->GetPointAtDistance(0.25f, Space::Local), before) << "local samples stay";
    EXPECT_EQ(renders, 0);
    // A move leaves the samples valid, so it must not mark the spline either.
    EXPECT_FALSE(f.spline->IsNeedingUpdate());
}

TEST(BezierSpline, TurningTheObjectTakesEffectOnlyAtTheNextRender) {
    SplineFixture f(StraightUnit());
    f.spline->UpdateSpline();
    f.spline->Xform().SetRotation(eng::AngleAxis(90.0f, eng::kUp));
    // Still the old direction: unlike the position, the rotation is taken in at a render, so until
    // then world queries ignore the turn.
    ExpectNear(f.spline->GetPointAtDistance(f.spline->Length(), Space::World), {1.0f, 0.0f, 0.0f});
    f.spline->UpdateSpline();
    // A quarter turn about the up axis carries +x to -z, so the end at (1, 0, 0) now lies at (0,
    // 0, -1).
    ExpectNear(f.spline->GetPointAtDistance(f.spline->Length(), Space::World), {0.0f, 0.0f, -1.0f});
    ExpectNear(f.spline->GetTangentsAtDistance(0.5f, Space::World), {0.0f, 0.0f, -1.0f});
    // Local tangents leave the rotation out, even after the render that applied it to the world
    // ones.
    ExpectNear(f.spline->GetTangentsAtDistance(0.5f, Space::Local), {1.0f, 0.0f, 0.0f});
}

TEST(BezierSpline, TheFirstQueryRendersASplineNeverRenderedAndLaterOnesDoNot) {
    SplineFixture f(StraightUnit());
    int renders = 0;
    // Subscribed before any render, so the count includes the one that the first query has to
    // trigger by itself.
    const eng::Subscription counting = f.spline->OnUpdated.Subscribe([&] { ++renders; });
    ExpectNear(f.spline->GetPointAtDistance(2.0f, Space::World), {1.0f, 0.0f, 0.0f});
    // The velocity query reads the samples made by the point query. Rendering once per kind of
    // query would make the count 2.
    f.spline->GetVelocityAtDistance(0.5f, Space::World);
    EXPECT_EQ(renders, 1);
}

// Without a whole curve there is a single sample and nothing to lerp towards.
TEST(BezierSpline, ASplineWithoutAWholeCurveAnswersEveryQueryWithItsFirstPoint) {
    const eng::Vec3 first{1.0f, 2.0f, 3.0f};
    const eng::Vec3 at{0.0f, 0.0f, 5.0f};
    struct Case {
        const char* name;
        std::vector<eng::Vec3> points;
        eng::Vec3 local;
    };
    const Case cases[] = {
        {"no points: the object's own place", {}, eng::kZero3},
        {"one point", {first}, first},
        {"three points", {first, {2.0f, 2.0f, 3.0f}, {3.0f, 2.0f, 3.0f}}, first},
        {"a curve of no length", {first, first, first, first}, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplineFixture f(c.points, {Mode::Free, Mode::Free});
        f.spline->Xform().SetPosition(at);
        // With a length of 0 these distances lie before, at and past the only sample, and each
        // must give the same point.
        for (const float distance : {-1.0f, 0.0f, 0.5f, 5.0f}) {
            EXPECT_EQ(f.spline->GetPointAtDistance(distance, Space::World), c.local + at);
            EXPECT_EQ(f.spline->GetPointAtDistance(distance, Space::Local), c.local);
        }
        // Even a spline without points gets one sample, at the local origin, so queries always
        // have something to answer with here.
        EXPECT_EQ(f.spline->RenderedPoints().size(), 1u);
        EXPECT_FLOAT_EQ(f.spline->Length(), 0.0f);
    }
}

TEST(BezierSpline, SamplesOfSeveralCurvesCountTheirDistanceFromTheStart) {
    // Three units along x and then three along z, with a sharp corner at the shared point (3, 0,
    // 0).
    SplineFixture f({{0.0f, 0.0f, 0.0f},
                     {1.0f, 0.0f, 0.0f},
                     {2.0f, 0.0f, 0.0f},
                     {3.0f, 0.0f, 0.0f},
                     {3.0f, 0.0f, 1.0f},
                     {3.0f, 0.0f, 2.0f},
                     {3.0f, 0.0f, 3.0f}});
    f.spline->UpdateSpline();
    EXPECT_EQ(f.spline->CurveCount(), 2);
    EXPECT_NEAR(f.spline->Length(), 6.0f, 6e-3f);
    ExpectNear(f.spline->GetPointAtDistance(3.0f, Space::World), {3.0f, 0.0f, 0.0f}, 2e-3f);
    // The first curve uses up 3 of the 4.5, which leaves 1.5 along z on the second.
    ExpectNear(f.spline->GetPointAtDistance(4.5f, Space::World), {3.0f, 0.0f, 1.5f}, 2e-3f);
    const std::vector<float>& distances = f.spline->RenderedDistances();
    // Distances must rise strictly across the joint too. Since a curve does not emit its own
    // start, the shared point is sampled once; a second copy would repeat its distance and fail
    // here.
    for (std::size_t i = 1; i < distances.size(); ++i)
        ASSERT_GT(distances[i], distances[i - 1]) << "sample " << i;
}

TEST(BezierSpline, ParameterQueriesPickTheCurveAndItsLocalParameter) {
    SplineFixture f({{0.0f, 0.0f, 0.0f},
                     {1.0f, 0.0f, 0.0f},
                     {2.0f, 0.0f, 0.0f},
                     {3.0f, 0.0f, 0.0f},
                     {3.0f, 0.0f, 1.0f},
                     {3.0f, 0.0f, 2.0f},
                     {3.0f, 0.0f, 3.0f}});
    f.spline->Xform().SetPosition({0.0f, 1.0f, 0.0f});
    f.spline->UpdateSpline();
    struct Case {
        float t;
        eng::Vec3 point;
        eng::Vec3 direction;
    };
    // The parameter is spread evenly over the two curves: 0.25 * 2 = 0.5 is the middle of the
    // first, at x = 1.5. At 0.5 the second curve has already taken over, hence the +z direction at
    // the corner, and 7 is clamped to 1.
    for (const Case& c : {Case{0.0f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                          Case{0.25f, {1.5f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                          Case{0.5f, {3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                          Case{1.0f, {3.0f, 1.0f, 3.0f}, {0.0f, 0.0f, 1.0f}},
                          Case{7.0f, {3.0f, 1.0f, 3.0f}, {0.0f, 0.0f, 1.0f}}}) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        ExpectNear(f.spline->GetPoint(c.t), c.point);
        ExpectNear(f.spline->GetDirection(c.t), c.direction);
    }
}

// Joint 1 (point 3) between handles 2 and 4; editing handle 2 makes handle 4 follow.
TEST(BezierSplineModes, EditingAHandleMakesTheOtherFollowByTheJointsMode) {
    struct Case {
        const char* name;
        Mode mode;
        eng::Vec3 handle4;
    };
    // Handle 4 starts 2 units past the joint; handle 2 is moved to 1 unit before it, lifted 45 degrees.
    const float s = std::sqrt(0.5f);
    // The edited handle sits at (-s, s) from the joint with s about 0.707, so the opposite unit
    // direction is (s, -s). Aligned scales it by the old length 2, giving about (4.414, -1.414,
    // 0); Mirrored uses the edited handle's length 1, giving about (3.707, -0.707, 0).
    const Case cases[] = {
        {"Free: stays", Mode::Free, {5.0f, 0.0f, 0.0f}},
        {"Aligned: collinear, keeps its own length", Mode::Aligned, {3.0f + 2.0f * s, -2.0f * s, 0.0f}},
        {"Mirrored: the exact mirror", Mode::Mirrored, {3.0f + s, -s, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplineFixture f({{0.0f, 0.0f, 0.0f},
                         {1.0f, 0.0f, 0.0f},
                         {2.0f, 0.0f, 0.0f},
                         {3.0f, 0.0f, 0.0f},
                         {5.0f, 0.0f, 0.0f},
                         {6.0f, 0.0f, 0.0f},
                         {7.0f, 0.0f, 0.0f}},
                        {Mode::Free, c.mode, Mode::Free});
        // Rendering first clears the update mark, so the last check proves that the edit set it
        // again.
        f.spline->UpdateSpline();
        f.spline->SetControlPoint(2, {3.0f - s, s, 0.0f}, Space::Local);
        ExpectNear(f.spline->GetControlPoint(4), c.handle4);
        // Only the opposite handle may be adjusted; the joint both handles turn about stays
        // exactly in place.
        EXPECT_EQ(f.spline->GetControlPoint(3), (eng::Vec3{3.0f, 0.0f, 0.0f}));
        EXPECT_TRUE(f.spline->IsNeedingUpdate());
    }
}

TEST(BezierSplineModes, SettingAModeEnforcesItAtOnceFromTheEditedSide) {
    SplineFixture f({{0.0f, 0.0f, 0.0f},
                     {1.0f, 0.0f, 0.0f},
                     {2.0f, 1.0f, 0.0f},
                     {3.0f, 0.0f, 0.0f},
                     {5.0f, 0.0f, 0.0f},
                     {6.0f, 0.0f, 0.0f},
                     {7.0f, 0.0f, 0.0f}});
    f.spline->SetControlPointMode(4, Mode::Mirrored);  // handle 4 is kept, handle 2 mirrors it
    // Points 2, 3 and 4 share the mode of one joint, so a mode set through handle 4 reads back
    // through handle 2.
    EXPECT_EQ(f.spline->GetControlPointMode(2), Mode::Mirrored);
    // Mirrored about the joint: 2 * (3, 0, 0) - (5, 0, 0) = (1, 0, 0), which also removes the old
    // height of 1.
    ExpectNear(f.spline->GetControlPoint(2), {1.0f, 0.0f, 0.0f});
}

TEST(BezierSplineModes, MovingAJointInWorldSpaceCarriesBothHandles) {
    SplineFixture f({{0.0f, 0.0f, 0.0f},
                     {1.0f, 0.0f, 0.0f},
                     {2.0f, 0.0f, 0.0f},
                     {3.0f, 0.0f, 0.0f},
                     {4.0f, 0.0f, 0.0f},
                     {5.0f, 0.0f, 0.0f},
                     {6.0f, 0.0f, 0.0f}});
    f.spline->Xform().SetPosition({0.0f, 0.0f, 10.0f});
    // Taking off the object's position turns (3, 1, 10) into the local (3, 1, 0). The joint has
    // thus moved by (0, 1, 0), and both handles get the same shift, which keeps the shape around
    // it.
    f.spline->SetControlPoint(3, {3.0f, 1.0f, 10.0f}, Space::World);
    ExpectNear(f.spline->GetControlPoint(2), {2.0f, 1.0f, 0.0f});
    ExpectNear(f.spline->GetControlPoint(3), {3.0f, 1.0f, 0.0f});
    ExpectNear(f.spline->GetControlPoint(4), {4.0f, 1.0f, 0.0f});
}

TEST(BezierSplineLoop, AddingACurveToALoopClosesItOnTheFirstPointAndEnforcesTheFirstJoint) {
    SplineFixture f({});
    // Gives the empty spline a first curve of four points, so the one added below brings the count
    // to 7.
    f.spline->Reset();
    // Both ends get the same mode before the loop joins them, so the result does not hinge on
    // which end's mode the seam keeps.
    f.spline->SetControlPointMode(0, Mode::Mirrored);
    f.spline->SetControlPointMode(3, Mode::Mirrored);
    f.spline->SetLoop(true);
    EXPECT_EQ(f.spline->GetControlPoint(3), f.spline->GetControlPoint(0)) << "looping joins the ends";
    f.spline->UpdateSpline();  // the end direction comes through the rendered matrix

    f.spline->AddCurve();

    ASSERT_EQ(f.spline->ControlPointCount(), 7);
    EXPECT_EQ(f.spline->CurveCount(), 2);
    // The added curve's end is pulled back onto the first point, so extending a loop does not open
    // it.
    EXPECT_EQ(f.spline->GetControlPoint(6), f.spline->GetControlPoint(0));
    EXPECT_EQ(f.spline->GetControlPointMode(6), Mode::Mirrored);
    // Joint 0 is mirrored across the seam: handle 1 mirrors handle 5 about point 0.
    ExpectNear(f.spline->GetControlPoint(1),
               2.0f * f.spline->GetControlPoint(0) - f.spline->GetControlPoint(5));
    EXPECT_TRUE(f.spline->IsNeedingUpdate());
    f.spline->UpdateSpline();
    // On a closed spline the full length and distance 0 are the same place, so a seam left open
    // would show here.
    ExpectNear(f.spline->GetPointAtDistance(f.spline->Length(), Space::World),
               f.spline->GetPointAtDistance(0.0f, Space::World));
}

TEST(BezierSplineLoop, AddCurveOnAnOpenSplineContinuesAlongTheEndDirection) {
    SplineFixture f(StraightUnit());
    f.spline->UpdateSpline();
    f.spline->AddCurve();
    ASSERT_EQ(f.spline->ControlPointCount(), 7);
    // The end direction is (1, 0, 0) and the old end is at x = 1: the first new handle lies 1.5
    // further, at 2.5, and the new end 4.5 further, at 5.5.
    ExpectNear(f.spline->GetControlPoint(4), {2.5f, 0.0f, 0.0f});
    ExpectNear(f.spline->GetControlPoint(6), {5.5f, 0.0f, 0.0f});
    // The mode list grows with the points: seven points have 7 / 3 + 1 = 3 joints.
    EXPECT_EQ(f.spline->modes.size(), 3u);
}

}  // namespace
}  // namespace quellon::Commons::Extras::Spline
