/*
 * Checks that an animator's pose reaches the bones and whatever is skinned to them. The fixture
 * builds a small bone hierarchy, an animator with two held poses, a RigSkeleton, and a sleeve
 * whose one piece marks the left hand. After a world step the tests compare the hand's skinned
 * position with ExpectedHand, which works out the same point from joint angles alone, without the
 * bones. The offsets in ExpectedHand must therefore match those given to the bones in the
 * constructor.
 */
#include "engine/animation/rig_skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/skinning.h"
#include "support/test_world.h"
#include "support/vector_near.h"

namespace rig_skeleton_test {

using eng::RigPose;
using eng::SceneObject;
using eng::Vec3;

using testsupport::ExpectNear;

// A single key gives the same pose at every time, so the tests need not care how far the state has
// played.
std::shared_ptr<eng::AnimationClip> Holding(const RigPose& pose) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->length = 1.0f;
    clip->loop = true;
    clip->keys = {{0.0f, pose}};
    return clip;
}

// Down at 0, forward and up with pitch, out to the side (-1 left) with spread: how the rig's limbs
// were drawn before they had bones.
Vec3 LimbDirection(float pitch, float spread, float side) {
    // The result has length 1, so callers scale it by the limb's length. Pitch 90 without spread
    // gives (0, 0, 1), straight forward; spread 90 with side -1 gives (-1, 0, 0).
    const float p = eng::kDeg2Rad * pitch;
    const float s = eng::kDeg2Rad * spread;
    return {side * std::sin(s), -std::cos(s) * std::cos(p), std::cos(s) * std::sin(p)};
}

// Turns a point about the x axis so that what is above moves forward: (0, 1, 0) at 90 becomes (0,
// 0, 1). LimbDirection turns the other way, taking a limb that hangs down forward, so the two
// cannot stand in for each other.
Vec3 Lean(Vec3 point, float pitch) {
    const float p = eng::kDeg2Rad * pitch;
    return {point.x, point.y * std::cos(p) - point.z * std::sin(p),
            point.y * std::sin(p) + point.z * std::cos(p)};
}

// Part of the rig the shooters carry (no head, one leg: missing bones are left out), an animator
// that plays "Pose" (a held pose) or "Rest", and a sleeve bound to the left forearm.
class RigSkeletonTest : public ::testing::Test {
  protected:
    RigSkeletonTest() : root(eng::CreateObject("CharacterRoot")) {
        // The bones are created and placed before the skeleton is added, since the sleeve asks the
        // skeleton for the left forearm right after that.
        SceneObject& hips = Bone("Hips", root, {0.0f, 0.95f, 0.0f});
        SceneObject& chest = Bone("Chest", Bone("Spine", hips, {}), {0.0f, 0.48f, 0.0f});
        Bone("LowerArm.L", Bone("UpperArm.L", chest, {-0.27f, 0.08f, 0.0f}), {0.0f, -0.32f, 0.0f});
        Bone("UpperLeg.R", hips, {0.12f, -0.05f, 0.0f});

        auto controller = std::make_shared<eng::AnimatorController>();
        eng::AnimatorLayer layer;
        layer.name = "Base";
        layer.defaultState = "Rest";
        layer.states = {{"Rest", Holding({}), 1.0f, "", {}}, {"Pose", Holding(pose), 1.0f, "", {}}};
        controller->layers = {layer};
        animator = root.AddComponent<eng::Animator>();
        animator->SetController(controller);
        skeleton = root.AddComponent<eng::RigSkeleton>();

        sleeve = eng::CreateObject("Sleeve", &root).AddComponent<eng::SkinnedMeshRenderer>();
        sleeve->bones = {skeleton->Bone(eng::RigBone::LowerArmL)};
        eng::SkinnedPiece cuff;
        // The cuff sits 0.3 below the elbow in the forearm's space, the length ExpectedHand uses
        // for the forearm.
        cuff.position = {0.0f, -0.3f, 0.0f};
        sleeve->parts = {cuff};
    }

    static SceneObject& Bone(const char* name, SceneObject& parent, Vec3 at) {
        SceneObject& bone = eng::CreateObject(name, &parent);
        bone.GetTransform().SetLocalPosition(at);
        return bone;
    }

    // Where the left hand is: the sleeve's cuff.
    Vec3 Hand() const {
        std::vector<eng::SkinnedDraw> draws;
        eng::SkinPieces(*sleeve, draws);
        // EXPECT and not ASSERT, because ASSERT only works in functions that return void; the next
        // line therefore has to cope with an empty list.
        EXPECT_EQ(draws.size(), 1u);
        return draws.empty() ? eng::kZero3 : eng::TransformPoint(draws[0].model, eng::kZero3);
    }

    // The hand as the rig's joint angles put it.
    static Vec3 ExpectedHand(const RigPose& p) {
        const Vec3 pelvis{0.0f, 0.95f + p.lift, 0.0f};
        // From the pelvis, the chest is 0.48 up and the shoulder another 0.08, which makes 0.56;
        // that offset leans with the torso.
        const Vec3 shoulder = pelvis + Lean({-0.27f, 0.56f, 0.0f}, p.torsoPitch);
        const Vec3 elbow =
            shoulder + LimbDirection(p.armPitchLeft + p.torsoPitch, p.armSpreadLeft, -1.0f) * 0.32f;
        // Pitches add up along the arm, while both parts share one spread. For Reaching the upper
        // arm has 40 + 20 = 60 and the forearm 60 + 50 = 110, and x comes to -0.27 - 0.5 * (0.32 +
        // 0.3) = -0.58.
        return elbow +
               LimbDirection(p.armPitchLeft + p.torsoPitch + p.elbowLeft, p.armSpreadLeft, -1.0f) * 0.3f;
    }

    // Every angle is different from the others it is added to, and none is zero, so a joint left
    // out or counted twice would move the hand.
    static RigPose Reaching() {
        RigPose reach;
        reach.torsoPitch = 20.0f;
        reach.armPitchLeft = 40.0f;
        reach.armSpreadLeft = 30.0f;
        reach.elbowLeft = 50.0f;
        reach.legPitchRight = 30.0f;
        reach.lift = 0.2f;
        return reach;
    }

    testsupport::TestWorld world;
    // Set by its initialiser before the constructor's body runs, which copies it into the "Pose"
    // clip.
    RigPose pose = Reaching();
    SceneObject& root;
    eng::Animator* animator = nullptr;
    eng::RigSkeleton* skeleton = nullptr;
    eng::SkinnedMeshRenderer* sleeve = nullptr;
};

TEST_F(RigSkeletonTest, TheAnimatorsPoseTurnsTheBonesAndMovesWhatIsBoundToThem) {
    // Posed at rest from its creation.
    ExpectNear(Hand(), ExpectedHand(RigPose{}));
    animator->Play("Pose");
    world.Step();
    ExpectNear(Hand(), ExpectedHand(pose));
    EXPECT_FLOAT_EQ(skeleton->Pose().lift, 0.2f);
    const eng::Transform& leg = *skeleton->Bone(eng::RigBone::UpperLegR);
    // The hip is at 0.95 + 0.2 - 0.05 = 1.1, lift included. The torso's pitch of 20 is left out,
    // because the torso's lean must not carry the legs along.
    ExpectNear(leg.TransformPoint({0.0f, -0.82f, 0.0f}),
               Vec3(0.12f, 1.1f, 0.0f) + LimbDirection(30.0f, 4.0f, 1.0f) * 0.82f);
    EXPECT_EQ(skeleton->Bone(eng::RigBone::Head), nullptr) << "a bone the rig lacks";
}

TEST_F(RigSkeletonTest, ADisabledAnimatorLeavesTheBonesInTheirLastPose) {
    animator->Play("Pose");
    world.Step();
    animator->SetEnabled(false);
    // Changes the state while disabled: the three steps must leave the bones alone, and one step
    // after enabling must show "Rest".
    animator->Play("Rest");
    world.Step(3);
    ExpectNear(Hand(), ExpectedHand(pose));

    animator->SetEnabled(true);
    world.Step();
    ExpectNear(Hand(), ExpectedHand(RigPose{}));
}

}  // namespace rig_skeleton_test
