/*
 * Covers the ball once physics takes over: throw-aways without a receiver, flights blocked by an
 * obstacle, contacts with the ground, and falls into the pool, along with the ball's skins and its
 * fever effect. The fixture sets the court's ball loose, and most tests then watch static events
 * and the recorders for effects, analytics and haptics. Those recorders keep adding up, so tests
 * that loop over cases clear them before each one. Time matters in two ways: frames advance by the
 * step a test chooses, while physics runs in fixed steps of 0.02 s, so some tests wait on the
 * physics step count instead of counting frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "court_fixture.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/data/instantiate.h"
#include "engine/data/layers.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/resource_loader.h"
#include "platform/haptics/feedback_type.h"
#include "probe_receiver.h"

namespace quellon::gameplay_testing {
namespace {

using eng::Vec3;
using eng::platform::FeedbackType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Looks at the root objects of every loaded scene and not at their children. An object whose
// destruction has been requested can still be in the list, so it is skipped and counts as gone
// from the moment of the request.
int CountObjectsNamed(std::string_view name) {
    int count = 0;
    for (const auto& scene : eng::World::Current().Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->Name() == name && !root->IsDestroyRequested()) ++count;
        }
    }
    return count;
}

class BallPhysicsTest : public CourtTest {
  protected:
    BallPhysicsTest() {
        GetBall().GetTransform().SetParent(nullptr, true);
        start = BallPosition();
        Step();
    }

    // Refers to the court's own ball. Tests that instantiate further balls have to look up those
    // bodies themselves.
    const eng::RigidBody& Body() { return *GetBall().GetObject().GetComponent<eng::RigidBody>(); }
    const eng::Collider& BallCollider() {
        return *GetBall().GetObject().GetComponentInChildren<eng::Collider>();
    }

    Vec3 start;
};

TEST_F(BallPhysicsTest, AThrowAwayTurnsThePhysicsOnAndFailsTheShotARealSecondLaterAfterItsAnalytics) {
    std::vector<std::size_t> eventsLoggedAtFailure;
    // Notes how many analytics events exist at the moment the failure is raised. An entry of 1
    // therefore proves that SHOT_FAILED was logged before the listeners ran, and the length of the
    // list tells how often the failure was raised.
    const eng::Subscription failed =
        Ball::OnShotFailed.Subscribe([&] { eventsLoggedAtFailure.push_back(analytics.Events().size()); });
    // Starts in slow motion so that the scale of 1 checked below can only come from Shoot.
    eng::Time::SetScale(0.1f);
    GetBall().Shoot(nullptr, start + Vec3(0, 0, 10), false, false);

    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Free);
    EXPECT_FALSE(Body().IsKinematic());
    EXPECT_TRUE(Body().UseGravity());
    EXPECT_EQ(Body().GetInterpolation(), eng::Interpolation::Interpolate);
    EXPECT_FALSE(BallCollider().IsTrigger());
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);

    eng::Time::SetScale(0.1f);  // the failure waits for real time, not game time
    // Three steps of 0.25 s make 0.75 s, too early for the failure, and the fourth completes the
    // second. At a scale of 0.1 those four steps are only 0.1 s of game time, so a wait on game
    // time would still be far from done.
    Step(3, 0.25);
    EXPECT_THAT(eventsLoggedAtFailure, IsEmpty());
    EXPECT_THAT(analytics.Events(), IsEmpty());
    Step(1, 0.25);

    const auto events = analytics.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, "SHOT_FAILED");
    EXPECT_EQ(events[0].parameters, (eng::platform::AnalyticsParameters{{"Level_Number", kLevelIndex + 1}}));
    EXPECT_THAT(eventsLoggedAtFailure, ElementsAre(1u)) << "raised once, after the analytics";
    Step(8, 0.25);
    EXPECT_EQ(eventsLoggedAtFailure.size(), 1u);
}

TEST_F(BallPhysicsTest, ABallDisabledBeforeItsSecondIsUpNeverFailsTheShot) {
    int failures = 0;
    const eng::Subscription failed = Ball::OnShotFailed.Subscribe([&] { ++failures; });
    GetBall().Shoot(nullptr, start + Vec3(0, 0, 10), false, false);
    Step(2, 0.25);
    // The ball is disabled after half a second, with the failure still pending. The two seconds
    // stepped afterwards would be ample for it to fire, and neither the event nor the analytics
    // may appear.
    GetBall().SetEnabled(false);
    Step(8, 0.25);
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(analytics.Events(), IsEmpty());
}

TEST_F(BallPhysicsTest, AThrowAwayLeavesTiltedUpByTwentyFiveToFortyDegreesWithItsRandomForce) {
    const Vec3 aim = eng::Normalized(Vec3(1, 0, 2));
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Each seed gets a new ball, so its velocity comes from this throw alone and starts from
        // rest.
        Ball& ball = *eng::Instantiate(Ball::kResourceName, start, eng::kIdentity).GetComponent<Ball>();
        ball.Initialize();
        // Seeded right before the throw, so random draws made while creating the ball cannot shift
        // the result.
        eng::Random::Seed(seed);
        ball.Shoot(nullptr, start + aim * 10.0f, false, false);
        const auto* body = ball.GetObject().GetComponent<eng::RigidBody>();
        const std::int64_t steps = eng::PhysicsWorld::Current().StepCount();
        // A frame of 1/60 s is shorter than a physics step of 0.02 s, so a frame may pass without
        // any step. Waiting for the count to rise makes sure the force has acted before the
        // velocity is read.
        ASSERT_TRUE(RunUntil([&] { return eng::PhysicsWorld::Current().StepCount() > steps; }, 5));

        // One step of gravity (0.2 m/s down) is in the velocity as well.
        const Vec3 velocity = body->Velocity() - eng::Physics::Gravity() * 0.02f;
        // The elevation is the angle between the velocity and its own horizontal part. Half a
        // degree of slack on either side of the 25 to 40 degree range absorbs rounding.
        const float elevation =
            std::atan2(velocity.y, eng::Length(eng::Horizontal(velocity))) * eng::kRad2Deg;
        EXPECT_GE(elevation, 25.0f - 0.5f);
        EXPECT_LE(elevation, 40.0f + 0.5f);
        EXPECT_NEAR(eng::Angle(eng::Horizontal(velocity), aim), 0.0f, 0.5f) << "in the aim's direction";
        // Turns the velocity gained in one step back into the force. The allowed 700 to 2000 is an
        // impulse of 14 to 40 over 0.02 s, which is then divided by the body's mass.
        const float force = eng::Length(velocity) * body->Mass() / 0.02f;  // Δv = F·dt/m
        EXPECT_GE(force, 700.0f * 0.99f);
        EXPECT_LE(force, 2000.0f * 1.01f);
        // Removes the ball so that the one thrown for the next seed, from the same spot, cannot
        // run into it.
        eng::Destroy(ball.GetObject());
    }
}

// Uses a plain TEST with a Court built inside the lambda, because each run needs a fresh world; a
// shared fixture would carry the state of the first throw into the second.
TEST(BallPhysics, AThrowAwayReplaysExactlyFromItsSeed) {
    const auto positionAfter100Steps = [](std::uint64_t seed) {
        Court court;
        Ball& ball = court.GetBall();
        ball.GetTransform().SetParent(nullptr, true);
        court.Step();
        eng::Random::Seed(seed);
        court.A().ShootBall(ball.GetTransform().Position() + Vec3(2, 0, 12));
        const std::int64_t first = eng::PhysicsWorld::Current().StepCount();
        // Frames of 0.02 s match the physics step, and the check after this confirms that exactly
        // 100 steps were made. Positions from runs stopped at different step counts could not be
        // compared for equality.
        EXPECT_TRUE(court.RunUntil([&] { return eng::PhysicsWorld::Current().StepCount() >= first + 100; },
                                   200, 0.02));
        EXPECT_EQ(eng::PhysicsWorld::Current().StepCount(), first + 100);
        return ball.GetTransform().Position();
    };
    const Vec3 first = positionAfter100Steps(7);
    EXPECT_EQ(positionAfter100Steps(7), first);
    // A different seed has to end elsewhere, otherwise the equality above would also hold for a
    // throw that ignores the seed.
    EXPECT_NE(positionAfter100Steps(8), first);
}

// A box turned 45 degrees about the flight's direction: seen along the flight it is a diamond whose
// bounding square is much larger than itself.
struct ObstacleCase {
    const char* name;
    Vec3 offsetFromApex;  // of the box's centre from the flight's highest point
    bool blocked;
};

TEST_F(BallPhysicsTest, AFlightIsBlockedOnlyByAnObstacleItReallyEnters) {
    // Turned by 45 degrees, the 2 by 2 box reaches 1.414 from its centre along each axis and
    // contains the points where |x| + |y| is at most 1.414. In the first case the flight passes
    // 1.1 to the side and 1.1 above the centre. That is inside the bounding square, but 1.1 + 1.1
    // = 2.2 puts it about 0.56 outside the nearest face. The blocked case comes last because it
    // leaves the ball falling freely, which is no starting point for another flight.
    const ObstacleCase cases[] = {
        {"through the bounding box's corner only", {-1.1f, -1.1f, 0}, false},
        {"through the middle", {0, 0, 0}, true},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 from = BallPosition();
        const Vec3 to = from + Vec3(0, 0, 10);
        // A level pass of 10 units lifts both inner control points by 1.5. Halfway along a cubic
        // curve each of them weighs 3/8, so the top is 0.75 * 1.5 = 1.125 above the start, the
        // same as 4.5 * 0.25, and 5 units forward.
        const Vec3 apex = GetBall().GetTransform().Position() + Vec3(0, 4.5f * 0.25f, 5);
        eng::SceneObject& object = eng::CreateObject("Wall");
        object.SetTag("Obstacle");
        object.GetTransform().SetPosition(apex + c.offsetFromApex);
        object.GetTransform().SetRotation(eng::Euler(0, 0, 45));
        auto* box = object.AddComponent<eng::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetTrigger(true);
        object.AddComponent<Obstacle>();

        eng::SceneObject& probeObject = eng::CreateObject("Probe");
        probeObject.GetTransform().SetPosition(to);
        ProbeReceiver& probe = *probeObject.AddComponent<ProbeReceiver>();
        std::vector<Ball::State> stateAtBlock;
        const eng::Subscription blocked =
            Obstacle::OnShotBlocked.Subscribe([&] { stateAtBlock.push_back(GetBall().CurrentState()); });
        fx.Clear();
        analytics.Clear();
        haptics.Clear();

        GetBall().Shoot(&probe, to, false, true);
        // Stops at whichever comes first, the arrival or the block. The flight lasts about 23
        // frames, so 60 is only a limit for when neither happens.
        for (int frame = 0; frame < 60 && probe.calls.size() < 2 && stateAtBlock.empty(); ++frame)
            Step();

        if (!c.blocked) {
            EXPECT_THAT(stateAtBlock, IsEmpty());
            EXPECT_EQ(probe.calls.size(), 2u) << "the flight arrives";
            EXPECT_THAT(fx.Names(), Not(Contains("OnBallBlocked")));
            eng::Destroy(object);
            // Destruction is requested first and carried out later, so a step is needed to get rid
            // of this wall before the next case sets up its own.
            Step();
            continue;
        }
        EXPECT_THAT(stateAtBlock, ElementsAre(Ball::State::Airborne)) << "the obstacle reacts first";
        // The same step's contact callback turned the ball into a physics body.
        EXPECT_EQ(GetBall().CurrentState(), Ball::State::Free);
        EXPECT_FALSE(Body().IsKinematic());
        EXPECT_FALSE(BallCollider().IsTrigger());
        EXPECT_THAT(fx.Log(), ElementsAre("OnBallBlocked(StaticBlocker)"));
        const auto events = analytics.Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].text, "SHOT_BLOCKED");
        EXPECT_EQ(events[0].parameters,
                  (eng::platform::AnalyticsParameters{{"Level_Number", kLevelIndex + 1}}));
        EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactMedium));
        // A further second is well beyond the flight time, so an arrival that was merely delayed
        // would show up as a second call.
        Step(60);
        EXPECT_EQ(probe.calls.size(), 1u) << "a blocked flight never arrives";
    }
}

TEST_F(BallPhysicsTest, ABlockDropsTheShootersThatAreCatchingThrowingOrDunking) {
    Shooter& b = B();
    b.OnShotStartedTowardsThisReceiver(GetBall(), 0.0f, false);  // catching at once
    Step(2);
    ASSERT_EQ(b.AnimState(), Shooter::AnimationState::Catch);
    // Raised by hand, so the reaction of the shooters is tested without a flight or a wall. The
    // event does not say whom it concerns: each shooter decides from its own animation state,
    // which is why the one standing idle must stay kinematic.
    Obstacle::OnShotBlocked.Raise();
    const auto dynamic = [](const Shooter& shooter) {
        return !shooter.GetObject().GetComponent<eng::RigidBody>()->IsKinematic();
    };
    EXPECT_TRUE(dynamic(b));
    EXPECT_FALSE(dynamic(ShooterNamed("Rider"))) << "standing idle";
}

TEST_F(BallPhysicsTest, OnlyAGroundContactWithAnImpulseSoundsTheBall) {
    GetBall().GetTransform().SetPosition({-10, 2, 0});  // above the deck
    GetBall().EnablePhysics();
    // A real fall comes first, to show that the physics delivers the contact and that the deck is
    // reported as Wood. The cases below then call the handler directly with impulses that a
    // simulation could not produce on demand.
    ASSERT_TRUE(RunUntil([&] { return !fx.Log().empty(); }, 120));
    ASSERT_THAT(fx.Names(), Contains("OnBallHitGround"));
    EXPECT_THAT(fx.Log()[0], ::testing::HasSubstr(", Wood, "));

    struct Case {
        const char* name;
        Vec3 impulse;
        const char* layer;
        bool sounds;
    };
    // The silent range ends extremely low: the smallest positive float, about 1.4e-45, makes no
    // sound while 1e-20 does. Raising the threshold to a common tolerance such as 1e-6 would break
    // the case just above it.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {"no impulse", {0, 0, 0}, "Ground", false},
        {"the smallest float", {tiny, 0, 0}, "Ground", false},
        {"just above", {0, 1e-20f, 0}, "Ground", true},
        {"a hard hit", {0, 12, 5}, "Ground", true},
        {"not the ground", {0, 12, 5}, "Shooter", false},
    };
    eng::SceneObject& other = eng::CreateObject("Surface");
    auto* collider = other.AddComponent<eng::BoxCollider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one surface and only its layer changes, so the last two differ in
        // nothing but the layer.
        other.SetLayer(eng::Layers::IndexOf(c.layer));
        fx.Clear();
        eng::Collision collision;
        collision.other = collider;
        collision.impulse = c.impulse;
        GetBall().OnCollisionEnter(collision);
        if (c.sounds) {
            // No step runs between the call and this check, so the position in the log is still
            // the ball's current one. The last argument is the length of the impulse: (0, 12, 5)
            // gives 13.
            EXPECT_THAT(fx.Log(), ElementsAre("OnBallHitGround(" + FxText(BallPosition()) + ", Wood, " +
                                              eng::Text::Shortest(eng::Length(c.impulse)) + ")"));
        } else {
            EXPECT_THAT(fx.Log(), IsEmpty());
        }
    }
}

TEST_F(BallPhysicsTest, ThePoolReportsWhatFallsInByLayerWithAPulseAndAShortLivedSplash) {
    // drop is a function so that each object is put above the water only when its case runs.
    // Placing them all while the table is built would let them fall in together.
    struct Case {
        const char* name;
        std::function<eng::SceneObject&()> drop;
        const char* event;  // nullptr: none
    };
    const Case cases[] = {
        {"the ball",
         [&]() -> eng::SceneObject& {
             GetBall().GetTransform().SetPosition({1, 1, 1});
             GetBall().EnablePhysics();
             return GetBall().GetObject();
         },
         "OnBallSplashedDown"},
        {"a shooter",
         [&]() -> eng::SceneObject& {
             Shooter& rider = ShooterNamed("Rider");
             rider.OnEndedSlidingOnWaterSlide();  // drops him
             return rider.GetObject();
         },
         "OnPersonSplashedDown"},
        {"anything else",
         [&]() -> eng::SceneObject& {
             eng::SceneObject& crate = eng::CreateObject("Crate");
             crate.GetTransform().SetPosition({2, 0.5f, -2});
             crate.AddComponent<eng::RigidBody>();
             crate.AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
             return crate;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.Clear();
        haptics.Clear();
        eng::SceneObject& dropped = c.drop();
        Vec3 at{};
        // Both subscriptions write to the same variable, because each case expects at most one of
        // the events. They end with the loop body, so a later case does not write to an old
        // variable.
        const eng::Subscription seen = GameFxEvents::OnPersonSplashedDown.Subscribe([&](Vec3 p) { at = p; });
        const eng::Subscription seenBall =
            GameFxEvents::OnBallSplashedDown.Subscribe([&](Vec3 p) { at = p; });
        // The pulse is the one signal that all the cases share, since an ordinary object raises no
        // splash event.
        ASSERT_TRUE(RunUntil([&] { return !haptics.Pulses().empty(); }, 120));

        EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactLight));
        std::vector<std::string> splashes;
        // Keeps only the splash events, because other effects may be logged on the way down.
        for (const std::string& name : fx.Names()) {
            if (name.find("SplashedDown") != std::string::npos) splashes.push_back(name);
        }
        if (c.event != nullptr) {
            EXPECT_THAT(splashes, ElementsAre(c.event));
            EXPECT_LT(at.y, -0.5f) << "where the object was as it entered the water";
        } else {
            EXPECT_THAT(splashes, IsEmpty());
        }
        EXPECT_EQ(CountObjectsNamed("Splash"), 1);
        EXPECT_LT(dropped.GetTransform().Position().y, 0.0f);
        const double splashTime = eng::Time::GameTime();
        // Waiting for the splash to disappear measures its lifetime, and also leaves none behind
        // to upset the count of 1 in the next case.
        ASSERT_TRUE(RunUntil([] { return CountObjectsNamed("Splash") == 0; }, 240));
        EXPECT_NEAR(eng::Time::GameTime() - splashTime, 1.0, 2.0 / 60.0);
    }
}

TEST_F(BallPhysicsTest, TheSplashRisesAboveThePoolWhereTheObjectFellIn) {
    GetBall().GetTransform().SetPosition({2, 1, -3});
    GetBall().EnablePhysics();
    // Waiting for exactly one splash matters for the loop below, which would pass without checking
    // anything if there were none.
    ASSERT_TRUE(RunUntil([] { return CountObjectsNamed("Splash") == 1; }, 120));
    for (const auto& root : eng::World::Current().ActiveScene()->Roots()) {
        if (root->Name() != "Splash") continue;
        const Vec3 splash = root->GetTransform().Position();
        // The ball is let go without sideways speed, so it enters the water at the x and z it was
        // dropped from.
        EXPECT_FLOAT_EQ(splash.x, 2.0f);
        EXPECT_FLOAT_EQ(splash.z, -3.0f);
        EXPECT_FLOAT_EQ(splash.y, -1.0f + 0.3f) << "the pool's height plus the offset";
    }
}

TEST_F(BallPhysicsTest, SkinsFollowTheZone) {
    struct Case {
        ZoneSystem::ZoneType zone;
        const char* material;
    };
    // The zones are ordered so that the expected material changes at every step, beginning with a
    // change from the shipped one. A call that did nothing would therefore fail each time.
    const Case cases[] = {
        {ZoneSystem::ZoneType::City, "BasketBallMat"},
        {ZoneSystem::ZoneType::Forest, "BeachBallMat"},
        {ZoneSystem::ZoneType::Indoor, "BasketBallMat"},
        {ZoneSystem::ZoneType::Beach, "BeachBallMat"},
    };
    const eng::MeshRenderer& renderer = *GetBall().ballMeshRenderer;
    EXPECT_EQ(renderer.material, content.Catalogue().Load<eng::Material>("BeachBallMat")) << "as shipped";
    for (const Case& c : cases) {
        GetBall().SetBallSkinFromZoneType(c.zone);
        EXPECT_EQ(renderer.material, content.Catalogue().Load<eng::Material>(c.material)) << c.material;
    }
    EXPECT_EQ(ResourceLoader::BasketBallMat(), ResourceLoader::BasketBallMat()) << "loaded once and kept";
}

TEST_F(BallPhysicsTest, WithFeverOnTheBallShowsItsEffectOnlyWhileFeverLasts) {
    Ball& feverBall = *eng::Instantiate(Ball::kResourceName).GetComponent<Ball>();
    feverBall.settings.feverSettings.feverModeEnabled = true;
    // The effect is switched on beforehand, so finding it off afterwards shows that Initialize
    // turns it off and does not rely on how the template was saved.
    feverBall.feverVFX->SetActive(true);
    feverBall.Initialize();
    eng::SceneObject& effect = *feverBall.feverVFX;
    EXPECT_FALSE(effect.ActiveSelf());
    // Raising the static events by hand skips filling the meter. They reach every listening ball,
    // the court's own included, and the last check of this test makes use of that.
    FeverController::OnFeverActivated.Raise(3.0f);
    EXPECT_TRUE(effect.ActiveSelf());
    FeverController::OnFeverEnded.Raise();
    EXPECT_FALSE(effect.ActiveSelf());

    feverBall.SetEnabled(false);
    FeverController::OnFeverActivated.Raise(3.0f);
    EXPECT_FALSE(effect.ActiveSelf()) << "a disabled ball no longer listens";
    EXPECT_TRUE(GetBall().feverVFX->ActiveSelf()) << "the shipped ball has fever on and still listens";
}

}  // namespace
}  // namespace quellon::gameplay_testing
