/*
 * Checks how the pieces of a skinned renderer become draws placed by their bones. The fixture
 * builds an arm and a separate sleeve whose renderer refers to the arm's transforms, and Skin
 * collects what SkinPieces produces from their current pose. Draws come out in piece order: the
 * box cuff gives draw 0, and the limb gives its rod as draw 1 and its caps at the start and end as
 * draws 2 and 3. The tests then move, destroy or swap bones and compare world positions.
 */
#include "engine/render/skinning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/test_world.h"
#include "support/vector_near.h"

namespace skinning_test {

using eng::MeshShape;
using eng::PieceColor;
using eng::SceneObject;
using eng::SkinnedDraw;
using eng::SkinnedPiece;
using eng::Vec3;

using testsupport::ExpectNear;

// The model matrix applied to the zero point leaves just its translation, which is where the
// shape's centre lands in the world.
Vec3 Origin(const SkinnedDraw& draw) {
    return eng::TransformPoint(draw.model, eng::kZero3);
}

// Two bones, "Shoulder" and its child "Elbow" half a unit down, under a root at `at`.
SceneObject& Arm(const std::string& name, Vec3 at) {
    SceneObject& root = eng::CreateObject(name);
    root.GetTransform().SetLocalPosition(at);
    SceneObject& shoulder = eng::CreateObject("Shoulder", &root);
    // The shoulder keeps its parent's position, so with the root at (1, 2, 0) the shoulder is
    // there too and the elbow is at (1, 1.5, 0).
    eng::CreateObject("Elbow", &shoulder).GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    return root;
}

class SkinningTest : public ::testing::Test {
  protected:
    SkinningTest() : arm(Arm("Arm", {1.0f, 2.0f, 0.0f})) {
        // The sleeve is a root object of its own and not a child of the arm, so the expected
        // positions can come only from the bones.
        SceneObject& mesh = eng::CreateObject("Sleeve");
        renderer = mesh.AddComponent<eng::SkinnedMeshRenderer>();
        renderer->bones = {&Bone(arm, "Shoulder"), &Bone(arm, "Elbow")};
        renderer->rootBone = &Bone(arm, "Shoulder");
        SkinnedPiece cuff;
        cuff.bone = 1;
        cuff.shape = MeshShape::Box;
        cuff.position = {0.0f, -0.25f, 0.0f};
        cuff.scale = {0.2f, 0.1f, 0.2f};
        SkinnedPiece upper;
        upper.bone = 0;
        upper.from = eng::kZero3;
        upper.to = {0.0f, -0.5f, 0.0f};
        upper.radius = 0.1f;
        upper.color = PieceColor::SkinTone;
        renderer->parts = {cuff, upper};
    }

    static eng::Transform& Bone(const SceneObject& root, const char* name) {
        return root.FindInChildren(name)->GetTransform();
    }

    std::vector<SkinnedDraw> Skin() const {
        std::vector<SkinnedDraw> draws;
        eng::SkinPieces(*renderer, draws);
        return draws;
    }

    // Must stay ahead of the arm: members are initialised in declaration order, and building the
    // arm already creates objects in this world.
    testsupport::TestWorld world;
    SceneObject& arm;
    eng::SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinningTest, APieceSitsInItsBonesSpaceAndALimbSpansItsTwoPoints) {
    const std::vector<SkinnedDraw> draws = Skin();
    ASSERT_EQ(draws.size(), 4u) << "the cuff, and the limb's rod and two end caps";
    EXPECT_EQ(draws[0].shape, MeshShape::Box);
    // The elbow is at height 1.5 and the cuff sits 0.25 below it, giving 1.25.
    ExpectNear(Origin(draws[0]), {1.0f, 1.25f, 0.0f});
    ExpectNear(eng::TransformVector(draws[0].model, {1.0f, 1.0f, 1.0f}), {0.2f, 0.1f, 0.2f});
    EXPECT_EQ(draws[1].shape, MeshShape::Cylinder);
    // The rod is centred halfway between its ends, at heights 2 and 1.5.
    ExpectNear(Origin(draws[1]), {1.0f, 1.75f, 0.0f});
    ExpectNear(eng::TransformVector(draws[1].model, eng::kUp), {0.0f, -0.5f, 0.0f});  // along from -> to
    ExpectNear(Origin(draws[2]), {1.0f, 2.0f, 0.0f});
    ExpectNear(Origin(draws[3]), {1.0f, 1.5f, 0.0f});
    // A cap is as wide as the limb: radius 0.1 gives a diameter of 0.2 along each unit axis.
    for (const SkinnedDraw& cap : {draws[2], draws[3]})
        ExpectNear(eng::TransformVector(cap.model, eng::kRight), {0.2f, 0.0f, 0.0f});
    EXPECT_EQ(draws[1].color, PieceColor::SkinTone);
    EXPECT_EQ(draws[0].color, PieceColor::Material);
}

TEST_F(SkinningTest, PiecesFollowTheirBonesAsTheyTurn) {
    // The shoulder swings the arm forward, level: the elbow, and the cuff below it, go ahead of it.
    Bone(arm, "Shoulder").SetLocalRotation(eng::AngleAxis(-90.0f, eng::kRight));
    const std::vector<SkinnedDraw> draws = Skin();
    ASSERT_EQ(draws.size(), 4u);
    // The quarter turn carries offsets that pointed down to positive z. The elbow's 0.5 and the
    // cuff's 0.25 add up to 0.75, while the height stays at the shoulder's 2.
    ExpectNear(Origin(draws[0]), {1.0f, 2.0f, 0.75f});
    ExpectNear(Origin(draws[3]), {1.0f, 2.0f, 0.5f});
}

TEST_F(SkinningTest, APieceWhoseBoneIsGoneIsLeftOut) {
    struct Case {
        const char* what;
        std::vector<eng::Ref<eng::Transform>> bones;
    };
    eng::SceneObject& elbow = *arm.FindInChildren("Elbow");
    eng::Destroy(elbow);
    // Stepping lets the requested destruction finish, so the reference still held in the second
    // bone slot now points to a destroyed transform.
    world.Step();
    // The list is built before the loop starts replacing the renderer's bones, because the first
    // case copies the dead reference from there. In all three cases the cuff's index, 1, has no
    // living bone behind it.
    const Case cases[] = {
        {"destroyed", {&Bone(arm, "Shoulder"), renderer->bones[1]}},
        {"never set", {&Bone(arm, "Shoulder"), nullptr}},
        {"beyond the list", {&Bone(arm, "Shoulder")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->bones = c.bones;
        const std::vector<SkinnedDraw> draws = Skin();
        ASSERT_EQ(draws.size(), 3u) << "only the limb on the shoulder";
        EXPECT_EQ(draws[0].shape, MeshShape::Cylinder);
    }
}

// What a skin does with an outfit made for another copy of the rig: the same bones by name.
TEST_F(SkinningTest, BonesRemappedByNameMoveThePiecesOntoTheOtherSkeleton) {
    SceneObject& other = Arm("OtherArm", {-3.0f, 1.0f, 4.0f});
    // Replacing the references in place keeps the list's order, so the pieces' bone indices stay
    // valid. The root bone is left on the first arm, and the positions below follow the other one
    // regardless.
    for (auto& bone : renderer->bones)
        bone = &Bone(other, bone->GetObject().Name().c_str());
    // The other elbow is at (-3, 0.5, 4). A quarter turn about the forward axis swings the cuff's
    // offset from 0.25 down to 0.25 along x, which puts it at (-2.75, 0.5, 4).
    Bone(other, "Elbow").SetLocalRotation(eng::AngleAxis(90.0f, eng::kForward));

    const std::vector<SkinnedDraw> draws = Skin();
    ASSERT_EQ(draws.size(), 4u);
    // The cuff turned out with the other elbow.
    ExpectNear(Origin(draws[0]), {-2.75f, 0.5f, 4.0f});
    ExpectNear(Origin(draws[2]), {-3.0f, 1.0f, 4.0f});
    Bone(arm, "Shoulder").SetLocalPosition({9.0f, 9.0f, 9.0f});
    // The first skeleton no longer moves it.
    ExpectNear(Origin(Skin()[2]), {-3.0f, 1.0f, 4.0f});
}

}  // namespace skinning_test
