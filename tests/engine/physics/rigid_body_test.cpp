/*
 * Checks how rigid bodies turn forces, gravity, collisions and direct transform changes into
 * motion. Each test builds its objects through the fixture, runs a known number of fixed steps or
 * waits for a journal entry, and compares velocities and positions with values worked out by hand.
 * Forces are queued and take effect in the next step, so checks made before and after a step
 * differ on purpose. The last test drops the same pile in separate worlds and compares the results
 * bit by bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "physics_test_support.h"
#include "support/vector_near.h"

namespace physicstest {
namespace {

using eng::ForceMode;
using eng::Vec3;

using testsupport::ExpectNear;

class RigidBodyTest : public ::testing::Test, public PhysicsFixture {};

TEST_F(RigidBodyTest, ForceModesTurnIntoAChangeOfVelocityAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float mass;
        Vec3 expected;  // for a push of (10, 0, 0)
    };
    const float dt = world.Engine().Settings().fixedDelta;
    // Only Force and Impulse divide by the mass, and only Force and Acceleration scale with the
    // step. An impulse of 10 on mass 2 gives a speed of 5 whatever the step length.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, {10 * dt / 2, 0, 0}},
        {ForceMode::Acceleration, 2.0f, {10 * dt, 0, 0}},
        {ForceMode::Impulse, 2.0f, {5, 0, 0}},
        {ForceMode::VelocityChange, 2.0f, {10, 0, 0}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Bodies from earlier cases stay in the world and keep moving, so each new one starts 10
        // further along x, clear of the others.
        eng::SceneObject& object = Object("Body", {x += 10.0f, 0, 0});
        eng::RigidBody& body = *Body(object, BodyKind::Dynamic);
        // The helper turned gravity on for a dynamic body; left on, it would add a y velocity to
        // the expected values.
        body.SetUseGravity(false);
        body.SetMass(c.mass);
        Sphere(object, 0.5f);

        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_TRUE(body.Velocity() == Vec3(0, 0, 0)) << "forces wait for the step";
        FixedSteps(1);
        ExpectNear(body.Velocity(), c.expected);
        // A force that was kept after its step would double the velocity here.
        FixedSteps(1);
        ExpectNear(body.Velocity(), c.expected);  // applied once
    }
}

TEST_F(RigidBodyTest, KinematicBodiesIgnoreForcesAndGravity) {
    eng::SceneObject& object = Object("Body", {0, 1, 0});
    eng::RigidBody& body = *Body(object, BodyKind::Kinematic);
    // The helper leaves gravity off for kinematic bodies, so it is turned on here to show that it
    // has no effect.
    body.SetUseGravity(true);
    body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    FixedSteps(5);
    EXPECT_EQ(object.GetTransform().Position(), Vec3(0, 1, 0));
    EXPECT_TRUE(body.Velocity() == Vec3(0, 0, 0));
}

TEST_F(RigidBodyTest, GravityAndMassChangeInFlight) {
    eng::SceneObject& object = Object("Body", {0, 10, 0});
    eng::RigidBody& body = *Body(object, BodyKind::Dynamic);
    Sphere(object, 0.5f);
    FixedSteps(5);
    const Vec3 falling = body.Velocity();
    // Five steps of 0.02 under 9.81 give about -0.98.
    EXPECT_LT(falling.y, -0.9f);

    body.SetUseGravity(false);
    body.SetMass(4.0f);
    FixedSteps(5);
    // Neither the new mass nor the missing gravity may touch the speed already gained.
    ExpectNear(body.Velocity(), falling);
    // Divided by the new mass of 4, the impulse adds 10 upwards; the default mass would give
    // another figure.
    body.AddForce({0, 40, 0}, ForceMode::Impulse);
    FixedSteps(1);
    ExpectNear(body.Velocity(), falling + Vec3(0, 10, 0));

    eng::Physics::SetGravity({0, -1, 0});
    body.SetUseGravity(true);
    FixedSteps(1);
    // One step under a gravity of 1 takes exactly one fixed delta off the vertical speed.
    ExpectNear(body.Velocity(), falling + Vec3(0, 10 - world.Engine().Settings().fixedDelta, 0));
}

TEST_F(RigidBodyTest, ExplosionPushesAwayFromTheCentreFallingOffLinearlyToNothingAtItsRadius) {
    struct Case {
        Vec3 position;
        Vec3 expected;  // explosion of 8 at the origin, radius 2, as a velocity change
    };
    // The push is 8 * (1 - distance / 2): 6 at 0.5, 4 at 1, 2 at 1.5, and nothing at 2 or beyond.
    // It points from the centre to the body, which leaves no direction for a body right on the
    // centre, hence the upward case.
    const Case cases[] = {
        {{0.5f, 0, 0}, {6, 0, 0}}, {{0, 0, -1}, {0, 0, -4}},
        {{0, 1.5f, 0}, {0, 2, 0}}, {{2, 0, 0}, {0, 0, 0}},
        {{0, 0, 3}, {0, 0, 0}},    {{0, 0, 0}, {0, 8, 0}},  // at the centre: straight up
    };
    world.Engine().GetPhysics().SetGravity({0, 0, 0});
    std::vector<eng::RigidBody*> bodies;
    for (const Case& c : cases) {
        // The pieces get no colliders, so these close neighbours cannot push each other and spoil
        // the velocities.
        eng::SceneObject& object = Object("Piece", c.position);
        bodies.push_back(Body(object, BodyKind::Dynamic));
        bodies.back()->AddExplosionForce(8, {0, 0, 0}, 2, ForceMode::VelocityChange);
    }
    FixedSteps(1);
    // Bodies were added in the order of the cases, so one index serves both.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(bodies[i]->Velocity(), cases[i].expected);
    }
}

TEST_F(RigidBodyTest, ACollisionReportsTheStepsImpulseToBothSidesInOppositeDirections) {
    eng::SceneObject& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    ContactLog& groundLog = Log(ground, "ground");
    // The ground's top is at y = 0 and the ball's lowest point at 1, so it falls one unit and
    // arrives at about 4.4.
    eng::SceneObject& ball = Object("Ball", {0, 1.25f, 0});
    eng::RigidBody& body = *Body(ball, BodyKind::Dynamic);
    body.SetMass(0.5f);
    Sphere(ball, 0.25f);
    ContactLog& ballLog = Log(ball, "ball");

    float speedBefore = 0.0f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Overwritten on each check until something is reported, so it keeps the last speed
            // seen before the impact. Read afterwards, the velocity would already be the stopped
            // one.
            if (journal.empty()) speedBefore = -body.Velocity().y;
            return !journal.empty();
        },
        100, 0.02));

    EXPECT_EQ(Take(), (Journal{"ground:Collision:Ball", "ball:Collision:Ground"}));
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const eng::Collision& hit = ballLog.collisions[0];
    // The ground has no rigid body, so the ball is told of none, while the ground is told of the
    // ball's.
    EXPECT_EQ(hit.otherBody, nullptr);
    EXPECT_EQ(groundLog.collisions[0].otherBody, &body);
    // The ball stops (no bounce): the impulse is about its momentum, upwards.
    EXPECT_GT(speedBefore, 3.0f);
    // The second factor is the mass and the first the tolerance: at a speed of 4.4 the momentum is
    // 2.2, and anything from 1.1 to 2.64 passes.
    EXPECT_GT(hit.impulse.y, 0.5f * 0.5f * speedBefore);
    EXPECT_LT(hit.impulse.y, 1.2f * 0.5f * speedBefore);
    EXPECT_NEAR(hit.impulse.x, 0.0f, 1e-3f);
    ExpectNear(groundLog.collisions[0].impulse, -hit.impulse);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);

    FixedSteps(20);
    EXPECT_EQ(Take(), Journal{}) << "resting on the ground is no new contact";
}

TEST_F(RigidBodyTest, ADynamicBodyWritesItsPoseAndATransformMovedBetweenStepsTeleportsIt) {
    eng::SceneObject& object = Object("Body", {0, 10, 0});
    eng::RigidBody& body = *Body(object, BodyKind::Dynamic);
    Sphere(object, 0.5f);

    FixedSteps(10);
    const float dt = world.Engine().Settings().fixedDelta;
    // Semi-implicit Euler: after n steps y = y0 - g dt² n(n+1)/2.
    EXPECT_NEAR(object.GetTransform().Position().y, 10.0f - 9.81f * dt * dt * 55.0f, 1e-4f);
    const Vec3 velocity = body.Velocity();

    // Set from outside between steps, the new position must win over the pose the simulation
    // holds, or the next step would write the old one back.
    object.GetTransform().SetPosition({5, 20, 0});
    FixedSteps(1);
    EXPECT_NEAR(object.GetTransform().Position().x, 5.0f, 1e-5f);
    // The step first adds gravity to the kept velocity and then moves by the result, starting from
    // the new height.
    EXPECT_NEAR(object.GetTransform().Position().y, 20.0f + (velocity.y - 9.81f * dt) * dt, 1e-4f)
        << "teleported, keeping its velocity";
}

TEST_F(RigidBodyTest, AnInterpolatingBodyIsDrawnBetweenItsLastTwoSteps) {
    eng::SceneObject& object = Object("Body", {0, 10, 0});
    eng::RigidBody& body = *Body(object, BodyKind::Dynamic);
    Sphere(object, 0.5f);
    body.SetInterpolation(eng::Interpolation::Interpolate);

    FixedSteps(3);
    const float before = object.GetTransform().Position().y;
    world.Step(1, 0.02);  // the fourth step
    const float after = object.GetTransform().Position().y;
    // Drawing runs one step behind: with no time left over since the fourth step, the body still
    // shows at its third.
    EXPECT_FLOAT_EQ(body.InterpolatedPosition().y, before) << "right on a step";

    // A quarter of the 0.02 step, too short to run a fifth one, so only the drawn position
    // advances.
    world.Step(1, 0.005);
    EXPECT_EQ(world.Engine().GetPhysics().StepCount(), 4);
    EXPECT_NEAR(body.InterpolatedPosition().y, before + 0.25f * (after - before), 1e-5f);
    // The leftover time adds up to 0.01, half a step.
    world.Step(1, 0.005);
    EXPECT_NEAR(body.InterpolatedPosition().y, before + 0.5f * (after - before), 1e-5f);
    EXPECT_EQ(object.GetTransform().Position().y, after) << "the transform holds the last step";

    body.SetInterpolation(eng::Interpolation::None);
    EXPECT_EQ(body.InterpolatedPosition().y, after);
    body.SetInterpolation(eng::Interpolation::Interpolate);
    object.GetTransform().SetPosition({0, 3, 0});
    // Blending from the pose before the jump would draw the body somewhere between the two places.
    EXPECT_EQ(body.InterpolatedPosition().y, 3.0f) << "a teleported body is drawn where it is";
}

TEST_F(RigidBodyTest, CollidersOnChildrenMoveWithTheirBodyAndStayBehindAsStaticOnesWithoutIt) {
    eng::SceneObject& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    Log(ground, "ground");
    eng::SceneObject& shooter = Object("Shooter", {0, 3, 0});
    eng::RigidBody& body = *Body(shooter, BodyKind::Dynamic);
    Log(shooter, "shooter");
    // The capsule is 2 high and centred 1 above the shooter, so its lower end sits exactly at the
    // shooter's origin.
    eng::SceneObject& model = Object("Model", {0, 1, 0}, &shooter);
    auto* capsule = model.AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);

    ASSERT_TRUE(world.RunUntil([&] { return !journal.empty(); }, 200, 0.02));
    // The ground hears the name of the child that holds the collider, while the callback on the
    // moving side goes to the object that holds the body.
    EXPECT_EQ(Take(), (Journal{"ground:Collision:Model", "shooter:Collision:Ground"}));
    FixedSteps(30);
    EXPECT_NEAR(shooter.GetTransform().Position().y, 0.0f, 0.05f) << "the capsule's end rests on the ground";
    EXPECT_NEAR(model.GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(capsule->AttachedRigidBody(), &body);

    // Without its body the capsule counts as static, with its top at y = 2.
    body.SetEnabled(false);
    EXPECT_EQ(capsule->AttachedRigidBody(), nullptr);
    eng::SceneObject& ball = Object("Ball", {0, 3, 0});
    Body(ball, BodyKind::Dynamic);
    Sphere(ball, 0.25f);
    Log(ball, "ball");
    ASSERT_TRUE(world.RunUntil([&] { return !journal.empty(); }, 200, 0.02));
    // The shooter's log is still there but hears nothing, because the capsule no longer belongs to
    // its body.
    EXPECT_EQ(Take(), Journal{"ball:Collision:Model"}) << "the capsule stayed where its body left it";
    FixedSteps(30);
    // The capsule's top at 2 plus the ball's radius of 0.25.
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.25f, 0.05f);
}

TEST_F(RigidBodyTest, TimeScaleZeroStopsTheSimulation) {
    eng::SceneObject& object = Object("Body", {0, 10, 0});
    Body(object, BodyKind::Dynamic);
    FixedSteps(1);
    const Vec3 held = object.GetTransform().Position();
    eng::Time::SetScale(0.0f);
    // Frames still pass, but at scale zero they bring no time to simulate, so even a falling body
    // holds its place.
    FixedSteps(10);
    EXPECT_EQ(object.GetTransform().Position(), held);
}

TEST_F(RigidBodyTest, BadSizesAndMassesFailLoudly) {
    eng::SceneObject& object = Object("Body", {0, 0, 0});
    eng::RigidBody& body = *Body(object, BodyKind::Dynamic);
    EXPECT_THROW(body.SetMass(0.0f), eng::ArgumentOutOfRangeError);
    eng::SphereCollider& sphere = Sphere(object, 0.5f);
    EXPECT_THROW(sphere.SetRadius(-1.0f), eng::ArgumentOutOfRangeError);
    // A refused radius leaves the previous one in place.
    EXPECT_EQ(sphere.Radius(), 0.5f);
    EXPECT_THROW(Box(object, {1, -1, 1}), eng::ArgumentOutOfRangeError);
}

// Bodies tumbling onto a floor and into each other, from positions drawn from the seeded source.
std::vector<Vec3> DropPile(std::uint64_t seed) {
    // A fixture of its own gives each run a fresh world, with the step count starting at zero and
    // nothing left from the run before.
    PhysicsFixture fixture;
    // Must come before the first draw, as the start positions and the pushes all come from this
    // source.
    eng::Random::Seed(seed);
    eng::SceneObject& floor = fixture.Object("Floor", {0, -0.5f, 0});
    fixture.Box(floor, {20, 1, 20});
    std::vector<eng::SceneObject*> pile;
    for (int i = 0; i < 12; ++i) {
        // Values in braces are evaluated from left to right, so x is drawn before z every time.
        // The heights run from 1 to 7.6.
        const Vec3 at{eng::Random::Range(-1.0f, 1.0f), 1.0f + 0.6f * static_cast<float>(i),
                      eng::Random::Range(-1.0f, 1.0f)};
        eng::SceneObject& object = fixture.Object("Piece", at);
        eng::RigidBody& body = *fixture.Body(object, BodyKind::Dynamic);
        // Pieces 0, 3, 6 and 9 are boxes and the other eight spheres, so different shapes meet in
        // the pile.
        if (i % 3 == 0) {
            fixture.Box(object, {0.5f, 0.5f, 0.5f});
        } else {
            fixture.Sphere(object, 0.3f);
        }
        body.AddForce({eng::Random::Range(-200.0f, 200.0f), 0, 0});
        pile.push_back(&object);
    }
    fixture.FixedSteps(100);
    EXPECT_EQ(fixture.world.Engine().GetPhysics().StepCount(), 100);
    // The objects belong to the fixture's world, which ends with this function, so positions are
    // copied out instead of returning pointers.
    std::vector<Vec3> positions;
    for (eng::SceneObject* object : pile)
        positions.push_back(object->GetTransform().Position());
    return positions;
}

bool BitIdentical(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Compares bytes and not values, so the smallest drift shows, and 0.0 differs from -0.0. The
    // size check comes first to keep memcmp within both arrays.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0;
}

TEST(PhysicsDeterminismTest, TheSameSeedGivesBitIdenticalPositionsAfterAHundredSteps) {
    const std::vector<Vec3> first = DropPile(7);
    const std::vector<Vec3> again = DropPile(7);
    const std::vector<Vec3> other = DropPile(8);
    EXPECT_TRUE(BitIdentical(first, again));
    // A different seed must change the outcome; otherwise the first check would also pass for a
    // pile that ignores its random input.
    EXPECT_FALSE(BitIdentical(first, other));
}

}  // namespace
}  // namespace physicstest
