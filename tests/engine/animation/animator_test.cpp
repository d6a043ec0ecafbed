/*
 * Drives an Animator on a controller built in memory and checks its states, parameters, layer
 * weights and playing time. The fixture puts the animator on an object in a test world and gives
 * it the controller. Play, the triggers and the setters take effect at once, so most tests read
 * the result straight after the call; only the timing test steps the world to move time on. Misuse
 * is expected to throw, with a message that tells which controller and object are concerned.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "support/test_world.h"

namespace eng {
namespace {

// Name and length are all that these tests read of a clip, so it gets no keys.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(name);
    clip->length = length;
    return clip;
}

// A shooter's controller: a base layer with plain and blend states and two triggers, and a
// "Movement" layer at half weight that also answers "ReturnToIdle".
std::shared_ptr<AnimatorController> ShooterController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->SetName("Shooter");
    // "Wave" is declared but no layer has a transition on it, which lets a test see a trigger that
    // stays set. "DunkBlend" starts at 1 so that a reset to its declared value can be told from a
    // reset to zero.
    controller->parameters = {{"CatchBlend", AnimatorParameterType::Float, 0.0f},
                              {"DunkBlend", AnimatorParameterType::Float, 1.0f},
                              {"Dunk", AnimatorParameterType::Trigger},
                              {"ReturnToIdle", AnimatorParameterType::Trigger},
                              {"Wave", AnimatorParameterType::Trigger}};
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Idle";
    // Each entry gives name, clip, speed, blend parameter and motions; a state has either a clip
    // or motions with a parameter. "Idle" is listed second, so starting in it shows that
    // defaultState is looked up by name.
    base.states = {
        {"Cheer", Clip("Cheer", 1.0f), 2.0f, "", {}},
        {"Idle", Clip("Idle", 2.0f), 1.0f, "", {}},
        {"CatchBlend",
         nullptr,
         1.0f,
         "CatchBlend",
         {{Clip("CatchLow", 1.0f), 0.0f}, {Clip("CatchMid", 2.0f), 1.0f}, {Clip("CatchHigh", 4.0f), 2.0f}}},
        {"Dunk", nullptr, 1.0f, "DunkBlend", {{Clip("DunkA", 1.5f), 0.0f}, {Clip("DunkB", 3.0f), 1.0f}}},
    };
    base.transitions = {{"Dunk", "Dunk"}, {"ReturnToIdle", "Idle"}};
    AnimatorLayer movement;
    movement.name = "Movement";
    movement.weight = 0.5f;
    // This layer names no default state, so its first entry, "Still", must be the one it starts
    // in.
    movement.states = {{"Still", Clip("Still", 1.0f), 1.0f, "", {}},
                       {"Walk", Clip("Walk", 0.5f), 1.0f, "", {}}};
    movement.transitions = {{"ReturnToIdle", "Still"}};
    // Copies both layers, so they have to be complete by this point.
    controller->layers = {base, movement};
    return controller;
}

// The world is declared before the animator because members are initialised in that order, and the
// animator's initialiser already creates an object.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() : animator(*CreateObject("Shooter").AddComponent<Animator>()) {
        animator.SetController(ShooterController());
    }

    testsupport::TestWorld world;
    Animator& animator;
};

TEST_F(AnimatorTest, LayersStartInTheirDefaultStatesAtTheirDeclaredWeights) {
    EXPECT_EQ(animator.CurrentState(0), "Idle");
    EXPECT_EQ(animator.CurrentState(1), "Still") << "no default named: the first state";
    EXPECT_EQ(animator.LayerCount(), 2);
    EXPECT_EQ(animator.LayerIndex("Movement"), 1);
    EXPECT_EQ(animator.LayerIndex("Upper"), -1);
    EXPECT_EQ(animator.LayerWeight(1), 0.5f);
    animator.SetLayerWeight(1, 0.25f);
    EXPECT_EQ(animator.LayerWeight(1), 0.25f);
    EXPECT_EQ(animator.GetFloat("DunkBlend"), 1.0f);
}

// Both layers are first moved away from their targets and part way into a clip, so the checks show
// that the trigger changes the state and also restarts the time at 0. No step is needed between
// setting the trigger and reading the states.
TEST_F(AnimatorTest, ATriggerMovesEveryLayerWithATransitionOnItAndIsUsedUp) {
    animator.Play("Cheer", 0, 0.5f);
    animator.Play("Walk", 1, 0.5f);

    animator.SetTrigger("ReturnToIdle");
    EXPECT_EQ(animator.CurrentState(0), "Idle");
    EXPECT_EQ(animator.CurrentState(1), "Still");
    EXPECT_EQ(animator.NormalizedTime(0), 0.0f);
    EXPECT_EQ(animator.NormalizedTime(1), 0.0f);
    EXPECT_FALSE(animator.IsTriggerSet("ReturnToIdle"));

    // Takes layer 1 out of "Still", where the last trigger left it, so that staying in "Walk" is
    // visible.
    animator.Play("Walk", 1);
    animator.SetTrigger("Dunk");
    EXPECT_EQ(animator.CurrentState(0), "Dunk");
    EXPECT_EQ(animator.CurrentState(1), "Walk") << "no transition on that trigger in this layer";
    animator.SetTrigger("Dunk");
    EXPECT_EQ(animator.CurrentState(0), "Dunk") << "from any state, itself included";

    animator.SetTrigger("Wave");
    EXPECT_EQ(animator.CurrentState(0), "Dunk");
    EXPECT_TRUE(animator.IsTriggerSet("Wave")) << "nothing took it";
    animator.ResetTrigger("Wave");
    EXPECT_FALSE(animator.IsTriggerSet("Wave"));
}

TEST_F(AnimatorTest, ABlendStateWeighsItsTwoNearestMotionsByTheParameter) {
    struct Case {
        float value;
        const char* clip;  // the heaviest
        float length;
    };
    // The length is the weighted mean of the two motions around the value: 0.75 gives 0.25 * 1 +
    // 0.75 * 2 = 1.75, and 1.75 gives 0.25 * 2 + 0.75 * 4 = 3.5. At 0.5 the two weights are equal
    // and the earlier motion counts as the heaviest. Values outside the thresholds use the end
    // motion alone.
    const Case cases[] = {
        {-1.0f, "CatchLow", 1.0f},  {0.0f, "CatchLow", 1.0f},  {0.5f, "CatchLow", 1.5f},
        {0.75f, "CatchMid", 1.75f}, {1.0f, "CatchMid", 2.0f},  {1.75f, "CatchHigh", 3.5f},
        {2.0f, "CatchHigh", 4.0f},  {5.0f, "CatchHigh", 4.0f},
    };
    animator.Play("CatchBlend");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        animator.SetFloat("CatchBlend", c.value);
        EXPECT_EQ(animator.CurrentClip()->Name(), c.clip);
        EXPECT_FLOAT_EQ(animator.StateLength(), c.length);
    }
    // Layer 1 has no part in the blend and keeps its own clip.
    EXPECT_EQ(animator.CurrentClip(1)->Name(), "Still");
}

TEST_F(AnimatorTest, PlayStartsPartWayWithTheStartClampedToTheClip) {
    struct Case {
        float start;
        float expected;
    };
    // A start past the end is held at 1 and not wrapped, so 1.75 does not become 0.75; a start
    // that is not a number begins at 0.
    const Case cases[] = {{0.3f, 0.3f},
                          {1.0f, 1.0f},
                          {1.75f, 1.0f},
                          {-0.3f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        animator.Play("CatchBlend", 0, c.start);
        EXPECT_EQ(animator.CurrentState(), "CatchBlend");
        EXPECT_EQ(animator.NormalizedTime(), c.expected);
    }
}

TEST_F(AnimatorTest, TimeRunsOnGameTimeTimesTheSpeedsAndStopsWhenFrozenOrDisabled) {
    const double frame = 0.1;
    animator.Play("Idle");  // 2 s long
    // One frame of 0.1 s in a clip of 2 s is 0.05 of it.
    world.Step(1, frame);
    EXPECT_NEAR(animator.NormalizedTime(), 0.05f, 1e-5f);

    animator.SetSpeed(0.0f);
    world.Step(3, frame);
    EXPECT_NEAR(animator.NormalizedTime(), 0.05f, 1e-5f) << "the catch pose freezes";
    animator.SetSpeed(1.0f);

    // The scale is set through a static call and not on the animator. At half scale a frame adds
    // 0.05 s, or 0.025 of the clip. It is put back to 1 because the later figures count full
    // frames.
    Time::SetScale(0.5f);
    world.Step(1, frame);
    EXPECT_NEAR(animator.NormalizedTime(), 0.075f, 1e-5f);
    Time::SetScale(1.0f);

    animator.SetEnabled(false);
    world.Step(3, frame);
    EXPECT_NEAR(animator.NormalizedTime(), 0.075f, 1e-5f);
    animator.Play("Cheer");  // 1 s at speed 2
    EXPECT_EQ(animator.CurrentState(), "Cheer") << "a disabled animator still takes orders";
    animator.SetEnabled(true);
    // 0.1 s at speed 2 in a clip of 1 s gives 0.2, with nothing added for the frames spent
    // disabled; five more frames bring it to 1.2, since the animator does not clamp the time while
    // it runs.
    world.Step(1, frame);
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-5f);
    world.Step(5, frame);
    EXPECT_NEAR(animator.NormalizedTime(), 1.2f, 1e-5f) << "and on past the end";
}

// Moves the state, its time, a float, a trigger and a weight away from their declared values
// first, so that each check below would fail if the reset passed it over.
TEST_F(AnimatorTest, ResetToDefaultRestoresStatesParametersAndWeights) {
    animator.Play("Cheer", 0, 0.5f);
    animator.SetFloat("DunkBlend", 0.0f);
    animator.SetTrigger("Wave");
    animator.SetLayerWeight(1, 0.0f);

    animator.ResetToDefault();

    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_EQ(animator.GetFloat("DunkBlend"), 1.0f);
    EXPECT_FALSE(animator.IsTriggerSet("Wave"));
    EXPECT_EQ(animator.LayerWeight(1), 0.5f);
}

TEST_F(AnimatorTest, NamesTheControllerDoesNotDeclareFailNamingTheControllerAndTheObject) {
    try {
        animator.Play("CatchDunk");
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& error) {
        // Play without a layer means layer 0, hence 'Base' in the text. The controller and the
        // object are both called 'Shooter', so the name appears twice.
        EXPECT_STREQ(
            error.what(),
            "The animator controller 'Shooter' on 'Shooter' has no state 'CatchDunk' in layer 'Base' "
            "(Parameter 'state')");
    }
    EXPECT_THROW(animator.SetTrigger("CatchBlend"), ArgumentError) << "a float is no trigger";
    EXPECT_THROW(animator.SetFloat("Dunk", 1.0f), ArgumentError);
    // Two layers exist, so 2 is the first index out of range.
    EXPECT_THROW(animator.Play("Idle", 2), ArgumentOutOfRangeError);
    EXPECT_THROW(animator.Play("Walk", 0), ArgumentError) << "states belong to their layer";

    // An animator that was never given a controller reports a wrong state of the object, not a
    // wrong argument.
    Animator& bare = *CreateObject("Bare").AddComponent<Animator>();
    EXPECT_THROW(bare.Play("Idle"), InvalidOperationError);
}

}  // namespace
}  // namespace eng
