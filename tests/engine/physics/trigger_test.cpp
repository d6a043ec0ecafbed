/*
 * Checks which overlaps are reported to which objects, in what order, and at what point of a
 * frame. The tests place trigger volumes and bodies, run a few fixed steps, and compare the shared
 * journal with the exact list expected. Take empties the journal as it reads it, so a second Take
 * after more steps shows that a lasting overlap is not reported again. Where a test loops over
 * cases, it removes its objects and runs a step before building the next set at the same spot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "physics_test_support.h"

namespace physicstest {
namespace {

using eng::Vec3;

class TriggerTest : public ::testing::Test, public PhysicsFixture {};

// A kinematic sphere of radius 0.5 at `offset` from a static trigger shape at the origin.
struct OverlapCase {
    const char* name;
    bool box;  // the trigger is a unit box, else a sphere of radius 0.5
    Vec3 offset;
    bool overlaps;
};

TEST_F(TriggerTest, EnterNeedsTheShapesThemselvesToOverlapNotTheirBoundingBoxes) {
    // Spheres of radius 0.5 meet at a centre distance of 1: offsets of 0.6 on two axes give 0.85,
    // and 0.7142 gives 1.01. For the box, the distance to its nearest point counts: a centre at x
    // = 0.9 is 0.4 from the face, while 0.7945 on each axis is 0.51 from the corner.
    const OverlapCase cases[] = {
        // Bounding boxes overlap on every axis, yet the spheres are 1.13 apart.
        {"spheres apart on a diagonal", false, {0.8f, 0.8f, 0.0f}, false},
        {"spheres just overlapping on a diagonal", false, {0.6f, 0.6f, 0.0f}, true},
        // Closer than Bullet's contact threshold: it may keep a contact point with a positive distance.
        {"spheres 0.01 apart", false, {0.7142f, 0.7142f, 0.0f}, false},
        {"sphere 0.01 off a box corner", true, {0.7945f, 0.7945f, 0.7945f}, false},
        // Box corner at (0.5, 0.5, 0.5); the sphere centre is 0.52 from it.
        {"sphere off a box corner", true, {0.8f, 0.8f, 0.8f}, false},
        {"sphere over a box face", true, {0.9f, 0.0f, 0.0f}, true},
        {"sphere in a box", true, {0.1f, 0.0f, 0.0f}, true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject& volume = Object("Volume", {0, 0, 0});
        if (c.box) {
            Box(volume, {1, 1, 1}, true);
        } else {
            Sphere(volume, 0.5f, true);
        }
        Log(volume, "volume");
        eng::SceneObject& ball = Object("Ball", c.offset);
        Body(ball, BodyKind::Kinematic);
        Sphere(ball, 0.5f);

        // Two steps before the single Take, so an overlap reported on each step would show up as
        // two entries.
        FixedSteps(2);
        EXPECT_EQ(Take(), c.overlaps ? Journal{"volume:Trigger:Ball"} : Journal{});

        // Switched off for one step first, so this pair has left the simulation before the next
        // case puts new shapes in the same place.
        volume.SetActive(false);
        ball.SetActive(false);
        FixedSteps(1);
        eng::Destroy(volume);
        eng::Destroy(ball);
    }
}

// Which callbacks a pair gets, by what each side is.
struct PairCase {
    const char* name;
    BodyKind bodyA;
    bool triggerA;
    BodyKind bodyB;
    bool triggerB;
    Journal expected;
};

TEST_F(TriggerTest, APairReportsWhenOneSideIsATriggerAndOneHasABody) {
    // With a trigger on either side, one body of either kind is enough and both sides hear a
    // trigger. Between two solids at least one body must be dynamic, and both hear a collision.
    // Two objects without bodies report nothing, whatever their flags.
    const PairCase cases[] = {
        {"kinematic trigger in a static trigger",
         BodyKind::Kinematic,
         true,
         BodyKind::None,
         true,
         {"a:Trigger:B", "b:Trigger:A"}},
        {"kinematic solid in a static trigger",
         BodyKind::Kinematic,
         false,
         BodyKind::None,
         true,
         {"a:Trigger:B", "b:Trigger:A"}},
        {"kinematic trigger on a static solid",
         BodyKind::Kinematic,
         true,
         BodyKind::None,
         false,
         {"a:Trigger:B", "b:Trigger:A"}},
        {"two kinematic triggers",
         BodyKind::Kinematic,
         true,
         BodyKind::Kinematic,
         true,
         {"a:Trigger:B", "b:Trigger:A"}},
        {"dynamic solid in a static trigger",
         BodyKind::Dynamic,
         false,
         BodyKind::None,
         true,
         {"a:Trigger:B", "b:Trigger:A"}},
        {"static trigger on a static trigger", BodyKind::None, true, BodyKind::None, true, {}},
        {"static trigger on a static solid", BodyKind::None, true, BodyKind::None, false, {}},
        {"kinematic solid on a static solid", BodyKind::Kinematic, false, BodyKind::None, false, {}},
        {"two kinematic solids", BodyKind::Kinematic, false, BodyKind::Kinematic, false, {}},
        {"dynamic solid on a static solid",
         BodyKind::Dynamic,
         false,
         BodyKind::None,
         false,
         {"a:Collision:B", "b:Collision:A"}},
        {"kinematic solid on a dynamic solid",
         BodyKind::Kinematic,
         false,
         BodyKind::Dynamic,
         false,
         {"a:Collision:B", "b:Collision:A"}},
    };
    // Keeps the dynamic bodies from falling, so the overlap depends on the placement alone.
    world.Engine().GetPhysics().SetGravity({0, 0, 0});
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject& a = Object("A", {0, 0, 0});
        Body(a, c.bodyA);
        Sphere(a, 0.5f, c.triggerA);
        Log(a, "a");
        // The box spans x from 0 to 1 and the sphere at the origin reaches 0.5, so the two overlap
        // in every case.
        eng::SceneObject& b = Object("B", {0.5f, 0, 0});
        Body(b, c.bodyB);
        Box(b, {1, 1, 1}, c.triggerB);
        Log(b, "b");

        FixedSteps(1);
        EXPECT_EQ(Take(), c.expected);
        FixedSteps(2);
        EXPECT_EQ(Take(), Journal{}) << "enter is reported once";

        eng::Destroy(a);
        eng::Destroy(b);
        // Lets the destroyed pair leave the simulation before the next case reuses the same
        // places.
        FixedSteps(1);
    }
}

TEST_F(TriggerTest, PairsAreReportedInInstanceIdOrderWhateverOrderTheyJoinedIn) {
    // Ids rise in creation order; the colliders join the simulation in every possible order.
    int joinOrder[] = {0, 1, 2, 3};
    do {
        SCOPED_TRACE(::testing::Message() << joinOrder[0] << joinOrder[1] << joinOrder[2] << joinOrder[3]);
        eng::SceneObject* objects[] = {&Object("Ball", {0, 0, 0}), &Object("First", {0.4f, 0, 0}),
                                       &Object("Second", {-0.4f, 0, 0}), &Object("Third", {0, 0.4f, 0})};
        // Switched off before any collider is added, so that nothing joins the simulation until
        // the loop below activates the objects in the chosen order.
        for (eng::SceneObject* object : objects)
            object->SetActive(false);
        // Only the ball gets a body. The other three also overlap each other, but as static
        // triggers they report nothing among themselves.
        Body(*objects[0], BodyKind::Kinematic);
        Sphere(*objects[0], 0.5f, true);
        for (int i = 1; i < 4; ++i)
            Sphere(*objects[i], 0.3f, true);
        Log(*objects[0], "ball");
        Log(*objects[2], "second");
        for (int i : joinOrder)
            objects[i]->SetActive(true);

        FixedSteps(1);

        // Pairs come as ball with First, Second, then Third, and within a pair the lower id is
        // told first. First and Third carry no log, which leaves four entries out of six
        // callbacks.
        EXPECT_EQ(Take(), (Journal{"ball:Trigger:First", "ball:Trigger:Second", "second:Trigger:Ball",
                                   "ball:Trigger:Third"}));
        for (eng::SceneObject* object : objects)
            eng::Destroy(*object);
        FixedSteps(1);
    } while (std::next_permutation(std::begin(joinOrder), std::end(joinOrder)));
}

TEST_F(TriggerTest, AKinematicBodyFollowsItsTransformIntoATrigger) {
    eng::SceneObject& volume = Object("Pool", {0, -2, 0});
    // The pool fills y from -2.5 to -1.5; the ball reaches down to -0.25 at first, well clear of
    // it.
    Box(volume, {4, 1, 4}, true);
    Log(volume, "pool");
    eng::SceneObject& hand = Object("Hand", {0, 0, 0});
    eng::SceneObject& ball = Object("Ball", {0, 0, 0}, &hand);
    Body(ball, BodyKind::Kinematic);
    Sphere(ball, 0.25f);

    FixedSteps(3);
    EXPECT_EQ(Take(), Journal{});
    hand.GetTransform().SetPosition({1, -1.8f, 0});  // the parent moves, the ball comes along
    FixedSteps(1);
    EXPECT_EQ(Take(), Journal{"pool:Trigger:Ball"});
    // Compared exactly: had the simulation written the pose back, rounding could show here.
    EXPECT_EQ(ball.GetTransform().Position(), Vec3(1, -1.8f, 0)) << "a kinematic body is never moved";
}

// The ball in flight: a kinematic body on the root, its trigger sphere on a child, moved into two
// obstacle volumes at once; inside the first callback it becomes a falling solid.
TEST_F(TriggerTest, FlagsChangedInsideACallbackApplyAtTheNextStepAndTheStepsOtherCallbacksStillRun) {
    eng::SceneObject& ground = Object("Ground", {0, -3, 0});
    Box(ground, {10, 1, 10});
    eng::SceneObject& ball = Object("Ball", {0, 5, 0});
    eng::RigidBody& body = *Body(ball, BodyKind::Kinematic);
    eng::SceneObject& shape = Object("BallShape", {0, 0, 0}, &ball);
    // The collider sits on a child while body and log are on the root, so the ball receives the
    // callbacks but the obstacles record the name BallShape.
    eng::SphereCollider& collider = Sphere(shape, 0.25f, true);
    ContactLog& ballLog = Log(ball, "ball");
    // The obstacles span z from 0.1 to 0.3 and from -0.3 to -0.1, so a sphere of radius 0.25 at
    // the origin enters both in the same step.
    eng::SceneObject& obstacleA = Object("ObstacleA", {0, 0, 0.2f});
    Box(obstacleA, {1, 1, 0.2f}, true);
    Log(obstacleA, "a");
    eng::SceneObject& obstacleB = Object("ObstacleB", {0, 0, -0.2f});
    Box(obstacleB, {1, 1, 0.2f}, true);
    Log(obstacleB, "b");

    ballLog.onEnter = [&](eng::Collider& other) {
        // The later collision with the ground calls this as well, so any other name is ignored.
        if (other.GetObject().Name() != "ObstacleA") return;
        body.SetKinematic(false);
        body.SetUseGravity(true);
        collider.SetTrigger(false);
        // The ball has just jumped five units within one step, and that jump must not turn into
        // speed when the body becomes dynamic.
        EXPECT_TRUE(body.Velocity() == Vec3(0, 0, 0));
    };

    FixedSteps(1);
    EXPECT_EQ(Take(), Journal{});
    ball.GetTransform().SetPosition({0, 0, 0});
    FixedSteps(1);
    // ObstacleB is still reported as a trigger, although the collider was made solid during the
    // first callback of this step.
    EXPECT_EQ(Take(), (Journal{"ball:Trigger:ObstacleA", "a:Trigger:BallShape", "ball:Trigger:ObstacleB",
                               "b:Trigger:BallShape"}));

    // Still overlapping the obstacles as a solid: nothing new; then it falls onto the ground.
    ASSERT_TRUE(world.RunUntil([&] { return !journal.empty(); }, 200, 0.02));
    EXPECT_EQ(Take(), Journal{"ball:Collision:Ground"});
    // The ground's top is at -2.5, so the ball lands with its centre near -2.25.
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-3f);
}

// Notes the hooks around the fixed steps of a frame.
class FrameNotes : public eng::Component {
  public:
    // The journal is borrowed and must outlive the component.
    explicit FrameNotes(Journal* journal) : journal_(journal) {}
    void OnFixedStep() override { journal_->push_back("Fixed"); }
    void OnTriggerEnter(eng::Collider&) override { journal_->push_back("Trigger"); }
    void OnFrame() override { journal_->push_back("Frame"); }

  private:
    Journal* journal_;
};

TEST_F(TriggerTest, EachFixedStepRunsTheFixedHooksThenThePhysicsStepThenItsCallbacksBeforeTheFrame) {
    eng::SceneObject& volume = Object("Volume", {0, 0, 0});
    Box(volume, {1, 1, 1}, true);
    volume.AddComponent<FrameNotes>(&journal);
    eng::SceneObject& ball = Object("Ball", {5, 0, 0});
    Body(ball, BodyKind::Kinematic);
    Sphere(ball, 0.5f);
    FixedSteps(1);
    // Drops the notes of the first frame, which only brings both objects into the simulation while
    // they are apart.
    Take();

    ball.GetTransform().SetPosition({0, 0, 0});
    // One frame long enough for two fixed steps. The overlap is new in the first, so its callback
    // falls between the two fixed hooks, and the frame hook runs once at the end.
    world.Step(1, 2 * world.Engine().Settings().fixedDelta);

    EXPECT_EQ(Take(), (Journal{"Fixed", "Trigger", "Fixed", "Frame"}));
}

TEST_F(TriggerTest, DisabledReceiversHearNothingAndADisabledColliderLeavesTheSimulation) {
    eng::SceneObject& volume = Object("Volume", {0, 0, 0});
    eng::BoxCollider& trigger = Box(volume, {1, 1, 1}, true);
    ContactLog& quiet = Log(volume, "quiet");
    Log(volume, "heard");
    // Both logs sit on the same object and only this one is disabled, so the missing entry is due
    // to the component and not to the pair.
    quiet.SetEnabled(false);
    eng::SceneObject& ball = Object("Ball", {3, 0, 0});
    Body(ball, BodyKind::Kinematic);
    Sphere(ball, 0.5f);

    ball.GetTransform().SetPosition({0, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(Take(), Journal{"heard:Trigger:Ball"});

    // Leaving and coming back: disabled meanwhile, the overlap is new again.
    trigger.SetEnabled(false);
    // This step runs without the collider and so ends the overlap. The ball never moves, so the
    // second entry comes from the collider joining again.
    FixedSteps(1);
    trigger.SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(Take(), Journal{"heard:Trigger:Ball"});
}

}  // namespace
}  // namespace physicstest
