/*
 * Follows an outfit change on a shooter from the request to the finished pose. A change spans
 * frames: the request clears what is worn and stops the animator, the next step attaches pooled
 * copies to the rig, and the step after that starts the animator again. Registration with the skin
 * system comes first and indexes the rig's bones by name, which is how skinned pieces find their
 * bones later. The tests also cover reuse of copies, placement at hardpoints, and models that the
 * outfit does not fit.
 */
#include "game/skins/controllers/shooter_skin_changer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/render/skinning.h"
#include "game/skins/skin_fixture.h"
#include "game/skins/skin_system.h"
#include "support/vector_near.h"

namespace shooter_skin_changer_test {

using quellon::Skins::SkinSystem;
using skin_fixture::Data::ShooterSkinData;
namespace Controllers = skin_fixture::Controllers;

// One shooter registered with a system whose theme is not loaded yet, so nothing is worn until a test
// sets a skin.
class ShooterSkinChangerTest : public skin_fixture::SkinFixture {
  protected:
    // The system is declared before the shooter and therefore built first.
    ShooterSkinChangerTest() : system(CreateSystem()), shooter(AddShooter()) {}

    // Registration happens inside the system's update; a zero time step triggers it without moving
    // time on. Tests call it before setting a skin, and a faulty rig makes it throw here.
    void Register() { system->UpdateFrame(0.0f); }
    const std::vector<eng::Ref<eng::Transform>>& Worn() const { return shooter.changer->SkinObjects(); }
    // Uses at(), so a missing piece raises an exception instead of reading past the end.
    std::string WornName(std::size_t i) const { return Worn().at(i)->GetObject().Name(); }

    std::unique_ptr<SkinSystem> system;
    skin_fixture::ShooterModel shooter;
};

TEST_F(ShooterSkinChangerTest, TwoChangesInOneFrameAttachOnlyTheSecond) {
    Register();
    system->SetSkinTo(Skin<ShooterSkinData>("Default Shooter Skin"));
    system->SetSkinTo(Skin<ShooterSkinData>("Knight"));
    EXPECT_TRUE(Worn().empty()) << "nothing is attached in the frame of the change";
    // The animator is held off from the request until the step after attaching, so it does not run
    // while the outfit is incomplete.
    EXPECT_FALSE(shooter.animator->Enabled());

    world.Step();
    ASSERT_EQ(Worn().size(), 2u);
    EXPECT_EQ(WornName(0), "Shirt");
    EXPECT_EQ(WornName(1), "Cap");
    EXPECT_EQ(shooter.body->material, Skin<ShooterSkinData>("Knight")->male.principalMaterial);
    // Knight has two pieces, Shirt and Cap, hence two copies.
    EXPECT_EQ(system->Pool()->CopyCount(), 2u) << "the first change made no copy";
    EXPECT_TRUE(shooter.changer->IsChangingSkin());

    // Attaching and finishing are separate steps: the pieces are already on, and this one ends the
    // change.
    world.Step();
    EXPECT_TRUE(shooter.animator->Enabled());
    EXPECT_FALSE(shooter.changer->IsChangingSkin());
}

TEST_F(ShooterSkinChangerTest, ALaterChangeRecyclesWhatTheFirstAttachedWithoutNewCopies) {
    Register();
    system->SetSkinTo(Skin<ShooterSkinData>("Knight"));
    world.Step();
    // Kept to compare identity later: the same transforms must come back, not just objects of the
    // same name.
    const eng::Ref<eng::Transform> shirt = Worn().at(0);
    const eng::Ref<eng::Transform> cap = Worn().at(1);

    system->SetSkinTo(Skin<ShooterSkinData>("Default Shooter Skin"));
    // Taking off is immediate, unlike putting on: the old pieces go back to the pool, inactive,
    // during the call itself.
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(&cap->Parent()->GetObject(), system->Pool()->PoolRoot()) << "back in the buffer at once";
    EXPECT_FALSE(cap->GetObject().ActiveSelf());
    world.Step();
    ASSERT_EQ(Worn().size(), 1u);
    // The default outfit also uses a Shirt, so it gets the copy just returned while the Cap stays
    // in the pool.
    EXPECT_EQ(Worn()[0], shirt) << "the recycled copy";

    system->SetSkinTo(Skin<ShooterSkinData>("Knight"));
    // The first step attaches, the second completes the change. The copy count stays at 2, as both
    // pieces come out of the pool.
    world.Step(2);
    EXPECT_EQ(Worn(), (std::vector<eng::Ref<eng::Transform>>{shirt, cap}));
    EXPECT_EQ(system->Pool()->CopyCount(), 2u);
    EXPECT_TRUE(cap->GetObject().ActiveInHierarchy());
}

TEST_F(ShooterSkinChangerTest, TheSkinnedObjectIsBoundToTheRigsBonesOfTheSameNamesAndPlacedAtItsHardpoint) {
    Register();
    system->SetSkinTo(Skin<ShooterSkinData>("Knight"));
    world.Step();
    eng::SceneObject& shirt = Worn().at(0)->GetObject();
    const auto* skinned = shirt.GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    // The order matters as much as the names: skinning addresses bones by position in this list,
    // so Hips must come first and Arm second.
    EXPECT_EQ(skinned->bones, (std::vector<eng::Ref<eng::Transform>>{&shooter.hips->GetTransform(),
                                                                     &shooter.arm->GetTransform()}));
    // The root bone is taken over from the model's own body, and the skinned piece hangs under the
    // model's root because its bones place it.
    EXPECT_EQ(skinned->rootBone, shooter.body->rootBone);
    EXPECT_EQ(shirt.Parent(), shooter.root);

    eng::Transform& cap = *Worn().at(1);
    // A rigid piece follows its hardpoint by parenting alone. Its local position and scale are
    // reset, since anything left over from the pool would offset it from the head.
    EXPECT_EQ(cap.Parent(), &shooter.head->GetTransform());
    EXPECT_EQ(cap.LocalPosition(), eng::kZero3);
    EXPECT_EQ(cap.LocalScale(), eng::Vec3(1.0f));
    EXPECT_EQ(cap.Position(), shooter.head->GetTransform().Position()) << "not where the buffer had it";
}

// Bound to the rig, the outfit deforms with it: a limb posed moves the piece on that limb only.
TEST_F(ShooterSkinChangerTest, APoseOfTheRigMovesTheOutfitWithTheLimb) {
    Register();
    system->SetSkinTo(Skin<ShooterSkinData>("Knight"));
    world.Step();
    const auto& shirt = *Worn().at(0)->GetObject().GetComponent<eng::SkinnedMeshRenderer>();
    // Computes the draws afresh on each call, so calling it before and after the pose change
    // compares two states of the same rig. A piece's centre is the origin of its model matrix.
    const auto pieces = [&shirt] {
        std::vector<eng::SkinnedDraw> drawn;
        eng::SkinPieces(shirt, drawn);
        std::vector<eng::Vec3> centres;
        for (const eng::SkinnedDraw& piece : drawn)
            centres.push_back(eng::TransformPoint(piece.model, eng::kZero3));
        return centres;
    };
    const std::vector<eng::Vec3> before = pieces();
    ASSERT_EQ(before.size(), 2u);

    shooter.arm->GetTransform().SetLocalRotation(eng::Euler(90.0f, 0.0f, 0.0f));
    const std::vector<eng::Vec3> after = pieces();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]) << "the hips did not move";
    const eng::Vec3 arm = shooter.arm->GetTransform().Position();
    // The arm's piece is centred 0.2 below the arm's pivot, so its expected place is that offset
    // turned with the arm.
    testsupport::ExpectNear(after[1], arm + eng::Rotate(eng::Euler(90.0f, 0.0f, 0.0f), {0.0f, -0.2f, 0.0f}));
    // Guards against a piece that never moved: turning a 0.2 offset by 90 degrees shifts it by 0.2
    // times the square root of 2, about 0.28.
    EXPECT_GT(eng::Length(after[1] - before[1]), 0.1f);
}

TEST_F(ShooterSkinChangerTest, TwoBonesOfOneNameFailTheRegistration) {
    // Now two bones are called Hips, and a lookup by name could not tell them apart. The error
    // comes at registration, before any outfit is involved, and names both the key and the
    // shooter.
    shooter.arm->SetName("Hips");
    try {
        Register();
        ADD_FAILURE() << "registered";
    } catch (const eng::ArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("Key: Hips"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("'Shooter'"), std::string::npos) << error.what();
    }
}

// An outfit that does not fit the model fails when it is attached, naming what is wrong.
TEST_F(ShooterSkinChangerTest, AnOutfitThatDoesNotFitTheModelFailsNamingTheMismatch) {
    // The label marks the failing case, breakModel damages a fresh model, and reported is the text
    // expected in the error log.
    struct Case {
        const char* label;
        std::function<void(skin_fixture::ShooterModel&)> breakModel;
        const char* reported;
    };
    const Case cases[] = {
        {"the rig lacks a bone the shirt is bound to",
         [](skin_fixture::ShooterModel& model) { model.arm->SetName("Elbow"); }, "needs the bone 'Arm'"},
        {"the model has fewer hardpoints than the outfit",
         [](skin_fixture::ShooterModel& model) { model.changer->hardpoints.resize(1); },
         "Shooter 'Second' has 1 hardpoints, the outfit lists 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        skin_fixture::ShooterModel model = AddShooter(nullptr, "Second");
        // The damage must precede initialization, which reads the bone names; renaming the arm
        // afterwards would leave the old name in the lookup.
        c.breakModel(model);
        Controllers::SkinChangerBase::RequestSkinChangerInitialization(*system);
        // The failure happens inside a world step, which counts and logs the exception instead of
        // passing it to the test. The count carries over between cases, so the difference is
        // compared.
        const int escapedBefore = world.World().EscapedCount();
        eng::ScopedLogCapture log;
        // Requesting the outfit does not fail yet; the mismatch appears when the next step
        // attaches it.
        model.changer->SetToSkin(Skin<ShooterSkinData>("Knight")->male);
        world.Step();
        EXPECT_EQ(world.World().EscapedCount(), escapedBefore + 1);
        EXPECT_TRUE(log.Contains(c.reported, eng::LogLevel::Error));
        // Removes the broken model, so the next case's model, also called Second, is not joined by
        // this one.
        eng::Destroy(*model.root);
        world.Step();
    }
}

}  // namespace shooter_skin_changer_test
