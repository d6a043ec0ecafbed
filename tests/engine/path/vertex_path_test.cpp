#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/path/path_object.h"
#include "engine/path/vertex_path.h"
#include "support/test_world.h"
#include "support/vector_near.h"

namespace eng {
namespace {

using testsupport::ExpectNear;

// A 4 × 2 rectangle walked from the origin along +x first: 12 units round when closed.
std::vector<Vec3> Rectangle() {
    return {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}};
}

TEST(VertexPath, DistancesLoopPastTheEndAndBeforeTheStart) {
    const VertexPath closed(Rectangle(), true);
    const VertexPath open(Rectangle(), false);
    ASSERT_FLOAT_EQ(closed.Length(), 12.0f);
    ASSERT_FLOAT_EQ(open.Length(), 10.0f);
    struct Case {
        const VertexPath& path;
        float distance;
        Vec3 point;
        Vec3 facing;
    };
    const Case cases[] = {
        {closed, 0.0f, {0, 0, 0}, kRight},      // the start, facing along the first segment
        {closed, 5.0f, {4, 0, 1}, kForward},    // a corner passed
        {closed, 11.0f, {0, 0, 1}, -kForward},  // on the closing segment
        {closed, 13.0f, {1, 0, 0}, kRight},     // once round and on
        {closed, -1.0f, {0, 0, 1}, -kForward},  // back from the end
        {closed, 36.0f, {0, 0, 0}, kRight},     // whole laps land on the start
        {open, 9.0f, {1, 0, 2}, -kRight},       // the last segment of an open path
        {open, 11.0f, {1, 0, 0}, kRight},       // an open path starts again at its first point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        ExpectNear(c.path.PointAtDistance(c.distance), c.point);
        ExpectNear(Forward(c.path.RotationAtDistance(c.distance)), c.facing);
    }
}

TEST(VertexPath, APathWithoutLengthStaysOnItsPoint) {
    const VertexPath single({{1, 2, 3}}, true);
    EXPECT_FLOAT_EQ(single.Length(), 0.0f);
    ExpectNear(single.PointAtDistance(5.0f), {1, 2, 3});
    ExpectNear(VertexPath({}, false).PointAtDistance(1.0f), {0, 0, 0});
}

TEST(PathObject, GivesItsPointsInWorldSpaceAsTheObjectStands) {
    testsupport::TestWorld world;
    SceneObject& object = CreateObject("Path");
    PathObject& pathObject = *object.AddComponent<PathObject>();
    pathObject.points = Rectangle();
    object.GetTransform().SetPosition({10, 0, 0});
    object.GetTransform().SetRotation(AngleAxis(90.0f, kUp));  // +x turns to -z

    const VertexPath path = pathObject.Path();
    EXPECT_FLOAT_EQ(path.Length(), 12.0f);
    ExpectNear(path.PointAtDistance(0.0f), {10, 0, 0});
    ExpectNear(path.PointAtDistance(4.0f), {10, 0, -4});
    ExpectNear(Forward(path.RotationAtDistance(1.0f)), -kForward);
}

TEST(PathObject, NeedsTwoPoints) {
    testsupport::TestWorld world;
    PathObject& pathObject = *CreateObject("Path").AddComponent<PathObject>();
    pathObject.points = {{0, 0, 0}};
    ASSERT_TRUE(pathObject.Validate().has_value());
    EXPECT_EQ(pathObject.Validate()->field, "/points");
    pathObject.points.push_back({1, 0, 0});
    EXPECT_FALSE(pathObject.Validate().has_value());
}

}  // namespace
}  // namespace eng
