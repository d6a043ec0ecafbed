/*
 * Checks the ball and shooter templates against what gameplay code expects of them, and checks
 * which errors come up when that content is missing or unusable. The tests on shipped values
 * instantiate a template inside a TestWorld and read its components. The failure tests first
 * change the content, either through an overlay directory laid over the shipped files or by
 * editing a loaded ball, and then inspect the DataError. Content and world are local to each test
 * or case, with the content declared first so that it outlives the world that uses it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/rig_skeleton.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/random.h"
#include "engine/data/data_error.h"
#include "engine/data/instantiate.h"
#include "engine/data/scene_loader.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/resource_loader.h"
#include "game/gameplay/shooter.h"
#include "support/overlay_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::gameplay_testing {
namespace {

using ::testing::HasSubstr;

const char* kBallTemplate = "templates/Ball.template.json";

// Parses the file afresh on each call, so a test can edit its copy without touching the shipped
// template or another test's copy. A missing or malformed file ends in a parse exception rather
// than an empty document.
nlohmann::json ShippedBallTemplate() {
    std::ifstream file(std::filesystem::path(VANTREL_SOURCE_DIR) / "content" / kBallTemplate);
    return nlohmann::json::parse(file);
}

// Returns a reference into the caller's document, so edits to the fields show up in ballTemplate
// itself and the reference must not outlive it. Only the components of the root object are
// searched, not those of its children, and a template without the component throws instead of
// yielding an empty object.
nlohmann::json& BallFields(nlohmann::json& ballTemplate) {
    for (nlohmann::json& component : ballTemplate["root"]["components"]) {
        if (component["type"] == "quellon.Ball") return component["fields"];
    }
    throw std::runtime_error("no quellon.Ball in the ball template");
}

// The shipped content with the ball template replaced by `ballTemplate`.
class BallTemplateOverlay {
  public:
    // The file is on disk once the constructor returns. The directory belongs to this object, so
    // tests declare it ahead of the OverlayContent that reads from it and it is removed after that
    // content is gone.
    explicit BallTemplateOverlay(const nlohmann::json& ballTemplate) {
        overlay.Write(kBallTemplate, ballTemplate.dump(2));
    }
    testsupport::TempDir overlay;
};

TEST(BallContent, TheShippedBallHasItsPartsAndFeverOff) {
    testsupport::OverlayContent content;
    testsupport::TestWorld world;
    Ball& ball = *eng::Instantiate(Ball::kResourceName).GetComponent<Ball>();
    ball.Initialize();

    const auto* body = ball.GetObject().GetComponent<eng::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(body->GetInterpolation(), eng::Interpolation::None);
    const auto* collider = ball.GetObject().GetComponentInChildren<eng::SphereCollider>();
    ASSERT_NE(collider, nullptr);
    // Comparing the owning objects proves that the collider is not on the ball's own object, where
    // the rigid body was found.
    EXPECT_NE(&collider->GetObject(), &ball.GetObject()) << "on a child";
    EXPECT_TRUE(collider->IsTrigger());
    const auto* animator = ball.GetObject().GetComponentInChildren<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Controller(), content.Catalogue().Load<eng::AnimatorController>("Ball/BallAnimator"));
    ASSERT_TRUE(ball.ballMeshRenderer);
    EXPECT_EQ(ball.ballMeshRenderer->material, ResourceLoader::BeachBallMat());
    ASSERT_TRUE(ball.feverVFX);
    EXPECT_FALSE(ball.feverVFX->ActiveSelf());
    EXPECT_NE(ball.VCam(), nullptr);

    const FeverController::Settings& fever = ball.settings.feverSettings;
    EXPECT_TRUE(fever.feverModeEnabled);
    EXPECT_FLOAT_EQ(fever.feverDuration, 3.0f);
    EXPECT_FLOAT_EQ(fever.feverPercentPerNormalPass, 0.25f);
    // With 0.4 for each perfect pass the meter goes 0.4, 0.8, 1.2, so the third perfect pass is
    // the one that fills it. The flight tests count on that, so a change to this value affects
    // them too.
    EXPECT_FLOAT_EQ(fever.feverPercentPerPerfectPass, 0.4f);
    EXPECT_EQ(ball.successClipsData.size(), 2u);
    EXPECT_EQ(ball.failClipsData.size(), 2u);
}

TEST(BallContent, TheShooterHasItsTransformsAndAnAnimatorWithEveryStateAndParameterItUses) {
    testsupport::OverlayContent content;
    testsupport::TestWorld world;
    const Shooter& shooter = *eng::Instantiate("Shooter").GetComponent<Shooter>();

    // This has to be an ASSERT, since the checks below dereference these references.
    ASSERT_TRUE(shooter.characterRootParent && shooter.characterRoot && shooter.receivePosXform &&
                shooter.handTransform && shooter.vCam);
    EXPECT_EQ(shooter.CharacterRoot()->Parent(), shooter.CharacterRootParent());
    EXPECT_EQ(shooter.handTransform->Parent(), shooter.CharacterRoot()) << "the hand moves with the model";
    EXPECT_EQ(shooter.shotClockDuration, 2.0f);
    EXPECT_EQ(shooter.timeScaleAfterReceiving, 0.1f);
    EXPECT_EQ(shooter.timeScaleWhileDunking, 0.15f);
    EXPECT_EQ(shooter.shotPriority, 0);
    EXPECT_FLOAT_EQ(shooter.dunkCatchClip->length, 0.6f);
    std::vector<float> catchLengths;
    for (const CatchClipData& clip : shooter.catchClips)
        catchLengths.push_back(clip.clip->length);
    // The order matters as well as the values, because ElementsAre compares the lengths position
    // by position.
    EXPECT_THAT(catchLengths, ::testing::ElementsAre(0.45f, 0.5f, 0.55f));

    eng::Animator& animator = *shooter.GetObject().GetComponentInChildren<eng::Animator>();
    // Plays each state by name and reads it back, so a state that is renamed or dropped in the
    // controller shows up here and not in the middle of a game.
    for (const char* state :
         {"Idle", "CatchBlend", "CatchDunk", "Throw", "ThrowStationary", "Cheer", "Fail"}) {
        animator.Play(state, 0, 0.0f);
        EXPECT_EQ(animator.CurrentState(), state);
    }
    // The loop above leaves the animator in Fail, so the Dunk trigger has to lead to DunkBlend
    // from there, and ReturnToIdle then has to lead from DunkBlend to Idle.
    animator.SetTrigger("Dunk");
    EXPECT_EQ(animator.CurrentState(), "DunkBlend");
    animator.SetTrigger("ReturnToIdle");
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // Neither value is read back. The calls only have to go through without an exception.
    animator.SetFloat("CatchBlend", 2.0f);
    animator.SetFloat("DunkBlend", 1.0f);
}

// Skins remap outfits onto these bones by name, so every name must be there, and the body must
// be bound to them.
TEST(BallContent, TheShootersBodyIsSkinnedToEveryBoneOfItsRig) {
    testsupport::OverlayContent content;
    testsupport::TestWorld world;
    const Shooter& shooter = *eng::Instantiate("Shooter").GetComponent<Shooter>();
    const eng::SceneObject& root = shooter.CharacterRoot()->GetObject();
    const auto* skeleton = root.GetComponent<eng::RigSkeleton>();
    ASSERT_NE(skeleton, nullptr);
    const auto* body = root.Find("Body")->GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    // The loop indexes body->bones by rig bone, so a list of another size has to stop the test
    // here.
    ASSERT_EQ(body->bones.size(), eng::kRigBoneCount);
    for (std::size_t i = 0; i < eng::kRigBoneCount; ++i) {
        SCOPED_TRACE(eng::kRigBoneNames[i]);
        // The same index is used as a RigBone value, as a slot in body->bones and as a position in
        // kRigBoneNames. All of them must therefore keep one order: swapping two entries in just
        // one of them fails both of those bones.
        const eng::Transform* bone = skeleton->Bone(static_cast<eng::RigBone>(i));
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(body->bones[i].Get(), bone);
        EXPECT_EQ(bone->GetObject().Name(), eng::kRigBoneNames[i]);
    }
    EXPECT_EQ(body->rootBone.Get(), skeleton->Bone(eng::RigBone::Hips));
    EXPECT_EQ(body->material, content.Catalogue().Load<eng::Material>("Look/Swimwear"));
    EXPECT_EQ(shooter.handTransform->Parent(), shooter.CharacterRoot())
        << "gameplay's hand stays where it was";
}

TEST(BallContent, ARimClipIsPickedByWeightWithItsBlendAndTrigger) {
    nlohmann::json ballTemplate = ShippedBallTemplate();
    nlohmann::json& fields = BallFields(ballTemplate);
    // Only the success clips lose their weights. The fail clips keep the shipped ones, so the loop
    // below covers the fallback for a zero total and the ordinary weighted pick side by side.
    for (auto& clip : fields["successClipsData"])
        clip["randomWeight"] = 0;
    const BallTemplateOverlay overlay(ballTemplate);
    testsupport::OverlayContent content(overlay.overlay.Path());
    testsupport::TestWorld world;
    Ball& ball = *eng::Instantiate(Ball::kResourceName).GetComponent<Ball>();
    ball.Initialize();
    eng::Animator& animator = *ball.GetObject().GetComponentInChildren<eng::Animator>();

    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        // Each round starts from its own seed, which makes a failure repeatable. The success clip
        // has to be the first one under all ten seeds, so the fallback cannot depend on the random
        // draw.
        eng::Random::Seed(seed);
        EXPECT_FLOAT_EQ(ball.SetAnimationState(Ball::AnimationState::Success), 0.8f)
            << "all weights 0: the first";
        EXPECT_EQ(animator.CurrentState(), "SuccessBlend");
        EXPECT_FLOAT_EQ(animator.GetFloat("SuccessBlend"), 0.0f);
        const float delay = ball.SetAnimationState(Ball::AnimationState::Fail);
        // The returned delay tells which fail clip was picked: 0.7 belongs to the clip with blend
        // value 0 and 1.2 to the one with blend value 1. Either is accepted because the seed
        // decides, but the blend parameter checked below has to belong to the same clip as the
        // delay.
        EXPECT_TRUE(delay == 0.7f || delay == 1.2f) << delay;
        EXPECT_EQ(animator.CurrentState(), "FailBlend");
        EXPECT_FLOAT_EQ(animator.GetFloat("FailBlend"), delay == 0.7f ? 0.0f : 1.0f);
    }
    // Free plays no clip, so there is no delay to wait for and the animator is switched off. The
    // next call has to switch it on again, or a ball that was once free would stay without
    // animation.
    EXPECT_FLOAT_EQ(ball.SetAnimationState(Ball::AnimationState::Free), 0.0f);
    EXPECT_FALSE(animator.Enabled());
    ball.SetAnimationState(Ball::AnimationState::Fail);
    EXPECT_TRUE(animator.Enabled()) << "a clip turns the animator back on";
}

TEST(BallContent, ARimClipListWithNothingToPickFailsNamingTheBallTemplateWhenFirstAskedFor) {
    // list is the field that gets emptied, asked is the state that draws from it, and other is the
    // state whose list is left as shipped.
    struct Case {
        const char* list;
        nlohmann::json clips;
        Ball::AnimationState asked;
        Ball::AnimationState other;
        const char* what;
    };
    const Case cases[] = {
        {"successClipsData", nlohmann::json::array(), Ball::AnimationState::Success,
         Ball::AnimationState::Fail, "successClipsData is empty"},
        {"failClipsData", nlohmann::json::array(), Ball::AnimationState::Fail, Ball::AnimationState::Success,
         "failClipsData is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json ballTemplate = ShippedBallTemplate();
        BallFields(ballTemplate)[c.list] = c.clips;
        const BallTemplateOverlay overlay(ballTemplate);
        testsupport::OverlayContent content(overlay.overlay.Path());
        testsupport::TestWorld world;
        Ball& ball = *eng::Instantiate(Ball::kResourceName).GetComponent<Ball>();
        ball.Initialize();  // loads fine: nothing asks for a clip yet

        // The list that was left alone still gives a clip with a positive delay, so an empty list
        // only matters to the state that draws from it.
        EXPECT_GT(ball.SetAnimationState(c.other), 0.0f);
        try {
            ball.SetAnimationState(c.asked);
            ADD_FAILURE() << "no fault";
        } catch (const eng::DataError& error) {
            // The ball has long been instantiated at this point, yet the error still has to name
            // the template it came from, which is where the list must be corrected.
            EXPECT_EQ(error.File(), kBallTemplate);
            EXPECT_THAT(error.what(), HasSubstr(c.what));
        }
    }
}

TEST(BallContent, RimClipWeightsThatAreNotNumbersFailNamingTheBallTemplate) {
    testsupport::OverlayContent content;
    testsupport::TestWorld world;
    Ball& ball = *eng::Instantiate(Ball::kResourceName).GetComponent<Ball>();
    ball.Initialize();
    // NaN is written into the loaded clips because JSON has no way to express it, so an overlay
    // template could not carry it. A NaN weight also fails every ordered comparison, which means a
    // plain test for negative values would let it through.
    for (BallClipData& clip : ball.successClipsData)
        clip.randomWeight = std::numeric_limits<float>::quiet_NaN();
    try {
        ball.SetAnimationState(Ball::AnimationState::Success);
        ADD_FAILURE() << "no fault";
    } catch (const eng::DataError& error) {
        EXPECT_EQ(error.File(), kBallTemplate);
        EXPECT_THAT(error.what(),
                    HasSubstr("successClipsData: randomWeight values must be numbers of zero or more"));
    }
}

TEST(BallContent, AMissingBallTemplateOrMaterialFailsNamingTheFileAndField) {
    // added holds files to write into the overlay as name and text, removed names shipped files to
    // hide, and load is the action that must throw. An empty file means that the error's file is
    // not checked, whereas path is compared in every case, even when it is empty.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> added;
        std::vector<std::string> removed;
        std::function<void(eng::Engine&)> load;
        std::string file;
        std::string path;
        std::string what;
    };
    // The cases differ in who asks for the missing resource. When a content file refers to it, the
    // error must give that file and the JSON path of the reference; when code asks by name, there
    // is no such place and the path must be empty. The path for the missing material counts
    // positions, namely the first child of the root and its third component, so reordering the
    // children or components of the shipped ball template means changing it here too.
    const Case cases[] = {
        {"a scene placing the ball without its template",
         {{"scenes/Court.scene.json", R"({ "objects": [ { "template": "Ball" } ] })"}},
         {kBallTemplate},
         [](eng::Engine& engine) { engine.Boot("Court"); },
         "scenes/Court.scene.json",
         "/objects/0/template",
         "no template named 'Ball'"},
        {"the ball by name without its template",
         {},
         {kBallTemplate},
         [](eng::Engine&) { eng::Instantiate(Ball::kResourceName); },
         "",
         "",
         "no resource named 'Ball'"},
        {"the ball without its material",
         {},
         {"assets/BeachBallMat.asset.json"},
         [](eng::Engine&) { eng::Instantiate(Ball::kResourceName); },
         kBallTemplate,
         "/root/children/0/components/2/fields/material",
         "no resource named 'BeachBallMat'"},
        {"the other skin's material",
         {},
         {"assets/BasketBallMat.asset.json"},
         [](eng::Engine&) { ResourceLoader::BasketBallMat(); },
         "",
         "",
         "no resource named 'BasketBallMat'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir overlay;
        for (const auto& [file, text] : c.added)
            overlay.Write(file, text);
        testsupport::OverlayContent content(overlay.Path(), c.removed);
        // The loader reads from this case's catalogue and the world is handed its address, so both
        // are declared before the world and outlive it. The case that boots a scene is the one
        // that needs it.
        eng::SceneLoader loader(content.Catalogue());
        testsupport::TestWorld world({}, &loader);
        try {
            c.load(world.Engine());
            ADD_FAILURE() << "no fault";
        } catch (const eng::DataError& error) {
            // Cases that ask by name from code leave file empty, and what File() returns for them
            // is left open.
            if (!c.file.empty()) {
                EXPECT_EQ(error.File(), c.file);
            }
            EXPECT_EQ(error.JsonPath(), c.path);
            EXPECT_THAT(error.what(), HasSubstr(c.what));
        }
    }
}

}  // namespace
}  // namespace quellon::gameplay_testing
