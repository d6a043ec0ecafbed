/*
 * Checks how a transform combines its local values with its parent's, what changing parents does
 * to placement, and how LookAt turns an object. Each test creates its own world first, since the
 * objects are made in it, and compares vectors with a tolerance because rotations leave rounding
 * errors.
 */
#include "engine/object/transform.h"

#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "support/test_world.h"
#include "support/vector_near.h"

namespace {

using testsupport::ExpectNear;

TEST(TransformTest, WorldPlacementComposesThroughParents) {
    testsupport::TestWorld world;
    eng::Transform& parent = eng::CreateObject("Parent").GetTransform();
    parent.SetPosition({1, 0, 0});
    parent.SetRotation(eng::AngleAxis(90, eng::kUp));
    parent.SetLocalScale({2, 2, 2});
    eng::Transform& child = eng::CreateObject("Child", &parent.GetObject()).GetTransform();
    child.SetLocalPosition({0, 0, 1});

    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then shifted by the
    // parent's (1, 0, 0).
    ExpectNear(child.Position(), {3, 0, 0});  // +z turned towards +x, scaled by 2
    ExpectNear(child.Forward(), eng::kRight);
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
    ExpectNear(parent.InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    ExpectNear(child.LossyScale(), {2, 2, 2});
}

TEST(TransformTest, ReparentingKeepsOrDropsWorldPlacement) {
    testsupport::TestWorld world;
    eng::Transform& parent = eng::CreateObject("Parent").GetTransform();
    parent.SetPosition({0, 5, 0});
    parent.SetRotation(eng::AngleAxis(90, eng::kUp));
    eng::Transform& kept = eng::CreateObject("Kept").GetTransform();
    kept.SetPosition({1, 2, 3});
    eng::Transform& moved = eng::CreateObject("Moved").GetTransform();
    moved.SetPosition({1, 2, 3});

    // With true the local values are recomputed to hold the world placement; with false they stay
    // as they are, so the object called Moved ends up at (3, 7, -1) in the world.
    kept.SetParent(&parent, true);
    moved.SetParent(&parent, false);
    ExpectNear(kept.Position(), {1, 2, 3});
    ExpectNear(moved.LocalPosition(), {1, 2, 3});
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(parent.Child(0), &kept);
    kept.SetAsLastSibling();
    EXPECT_EQ(kept.SiblingIndex(), 1);

    // A null parent makes the object a root again, and its local values must be recomputed once
    // more to stay at (1, 2, 3).
    kept.SetParent(nullptr, true);
    ExpectNear(kept.Position(), {1, 2, 3});
    EXPECT_EQ(kept.Parent(), nullptr);
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    testsupport::TestWorld world;
    eng::Transform& t = eng::CreateObject("Looker").GetTransform();
    t.SetPosition({1, 0, 1});
    // The target lies at (0, 0, -5) from the object, so only the direction counts, not the
    // distance.
    t.LookAt({1, 0, -4});
    ExpectNear(t.Forward(), eng::kBack);
    ExpectNear(t.Up(), eng::kUp);
}

}  // namespace
