/*
 * Runs blockers on the court fixture frame by frame and checks how a shot stops, turns and
 * animates them, and what a finished block reports. A test places a blocker, adjusts its fields,
 * calls Initialize and, where the thrower matters, raises the possession event for one. Shots are
 * started by calling the blocker's own handlers, so timings depend on the duration passed in and
 * not on a real flight. Time moves through Step, at 60 frames a second. The last suite gathers
 * analytics, hub and block events in one journal to compare a blocker with an Obstacle.
 */
#include "game/gameplay/blocker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/data/instantiate.h"
#include "engine/events/subscription.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/path/path_object.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/obstacle.h"
#include "support/vector_near.h"

namespace quellon::gameplay_testing {
namespace {

using eng::Vec3;
using ::testing::Contains;
using ::testing::ElementsAre;

using testsupport::ExpectNear;

// The court with blockers from the shipped template, placed beyond the far end of the pool where no
// shooter stands, and a thrower of their own.
class BlockerTest : public CourtTest {
  public:
    // Not initialised: a test may change the designer's values first.
    Blocker& Place(Vec3 position, eng::Quat rotation = eng::kIdentity) {
        return *eng::Instantiate("Blocker", position, rotation).GetComponent<Blocker>();
    }
    // Walks +x from `start` along a closed path 4 units out and back.
    Blocker& PlaceWalker(Vec3 start) {
        // The blocker itself is created at the origin; it walks from `start` because the path
        // object stands there and carries the points, which are offsets from it. Initialize is
        // left to the caller, so the walk can still be adjusted.
        eng::SceneObject& path = eng::CreateObject("Path");
        path.GetTransform().SetPosition(start);
        eng::PathObject& pathObject = *path.AddComponent<eng::PathObject>();
        pathObject.points = {{0, 0, 0}, {4, 0, 0}};
        Blocker& blocker = Place({0, 0, 0});
        blocker.mobile = true;
        blocker.pathObject = &pathObject;
        return blocker;
    }
    void Initialize(Blocker& blocker) {
        blocker.Initialize(GameSettings::Load()->EasyAimSettings().blockerShotAccuracySettings);
    }
    // The level's possession event: the thrower becomes the blocker's last shooter.
    Shooter& Thrower(Vec3 position) {
        Shooter& thrower = AddShooter("Thrower", position);
        // Raised by hand, with no ball handed over. Tests call this after Initialize, so the
        // blocker first exists without a last shooter.
        Shooter::OnBallReceived.Raise(thrower, false, false);
        return thrower;
    }
    static eng::Animator& Legs(const Blocker& blocker) { return *blocker.bottomAnimator; }
    static float WalkWeight(const Blocker& blocker) {
        return Legs(blocker).LayerWeight(Legs(blocker).LayerIndex("Movement"));
    }
};

// With the thrower straight behind at -z the blocker needs a half turn about y, which takes the
// hand point (1, 1, 0) to (-1, 1, 0). ReceivePos gives that future point while the transform has
// yet to move; before a thrower is known it gives the present one.
TEST_F(BlockerTest, TheReceivePointIsWhereTheHandsWillBeOnceTurnedToTheLastShooter) {
    Blocker& blocker = Place({0, 0, 0});
    blocker.receivePosXform->SetLocalPosition({1, 1, 0});
    Initialize(blocker);
    ExpectNear(blocker.ReceivePos(), {1, 1, 0});  // nobody has thrown yet

    Thrower({0, 0, -5});
    ExpectNear(blocker.ReceivePos(), {-1, 1, 0});
    ExpectNear(blocker.receivePosXform->Position(), {1, 1, 0});  // not turned yet
}

struct IncomingShot {
    const char* name;
    std::function<void(Blocker&, Ball&)> start;  // a flight or a near miss of 1 s
};

void PrintTo(const IncomingShot& value, std::ostream* out) {
    *out << value.name;
}

class BlockerIncomingTest : public BlockerTest, public ::testing::WithParamInterface<IncomingShot> {};

TEST_P(BlockerIncomingTest, StopsAWalkerForGoodTurnsItToTheThrowerAndBlocksWithoutCatching) {
    Blocker& blocker = PlaceWalker({0, 0, 30});
    Initialize(blocker);
    Step(60);
    ASSERT_FLOAT_EQ(blocker.CurrentMoveSpeed(), 0.5f);
    ASSERT_GT(blocker.Position().x, 0.2f) << "walking before the shot";
    // Placed relative to where the walk has got to, so the blocker has to end up facing straight
    // along -z however far it went.
    const Shooter& thrower = Thrower(blocker.Position() + Vec3{0, 0, -10});
    eng::SubscriptionSet subscriptions;
    int blocks = 0;
    subscriptions.Add(Blocker::OnShotReceived.Subscribe([&](Blocker&) { ++blocks; }));

    GetParam().start(blocker, GetBall());
    // No frame has run since the shot started: speed and layer weight drop inside the call itself.
    EXPECT_EQ(blocker.CurrentMoveSpeed(), 0.0f);
    EXPECT_EQ(WalkWeight(blocker), 0.0f);
    const Vec3 stoppedAt = blocker.Position();

    Step(36);  // 0.6 s: the block animation waits for 1 s less its 0.3 s
    EXPECT_EQ(blocker.AnimState(), Blocker::AnimationState::Idle);
    // 120 frames (2 s) have now passed, beyond the 1 s shot, so the checks below also show that
    // the blocker neither resumes its walk nor leaves the block.
    Step(84);
    EXPECT_EQ(blocker.AnimState(), Blocker::AnimationState::Block);
    EXPECT_EQ(blocker.topAnimator->CurrentState(), "Block");
    ExpectNear(blocker.Position(), stoppedAt);
    EXPECT_EQ(blocker.CurrentMoveSpeed(), 0.0f);
    EXPECT_EQ(WalkWeight(blocker), 0.0f);
    ExpectNear(blocker.GetTransform().Forward(),
               eng::Normalized(eng::Horizontal(thrower.Position() - stoppedAt)));
    // The animation alone reports nothing; the event and the analytics come with ReceiveShot,
    // which is not called here.
    EXPECT_EQ(blocks, 0);
    EXPECT_TRUE(analytics.Events().empty());
}

// Both shots last 1 s because the test's frame counts are built on it. The names become part of
// the test names, so they may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Shots, BlockerIncomingTest,
                         ::testing::Values(IncomingShot{"Flight",
                                                        [](Blocker& blocker, Ball& ball) {
                                                            blocker.OnShotStartedTowardsThisReceiver(
                                                                ball, 1.0f, false);
                                                        }},
                                           IncomingShot{"NearMiss",
                                                        [](Blocker& blocker, Ball&) {
                                                            blocker.OnNearMissShotStartedTowardsReceiver(
                                                                1.0f);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockerTest, TurnsOverTheFlightLessTheBlockAnimationAndAtOnceWhenTheFlightIsShorter) {
    struct Case {
        float shotDuration;
        float degreesLeftAfterHalfASecond;  // of the 90° turn
    };
    // blockAnimDuration is 0.3 s: 1.3 s turns over 1 s, 0.8 s over 0.5 s, 0.1 s at once.
    for (const Case c : {Case{1.3f, 45.0f}, Case{0.8f, 0.0f}, Case{0.1f, 0.0f}}) {
        SCOPED_TRACE("flight of " + std::to_string(c.shotDuration) + " s");
        Blocker& blocker = Place({0, 0, 30});
        Initialize(blocker);
        Thrower({5, 0, 30});
        const eng::Quat facingThrower = eng::LookRotation(eng::kRight);

        blocker.OnShotStartedTowardsThisReceiver(GetBall(), c.shotDuration, false);
        const bool atOnce = c.shotDuration < blocker.blockAnimDuration;
        EXPECT_NEAR(eng::Angle(blocker.GetTransform().Rotation(), facingThrower), atOnce ? 0.0f : 90.0f,
                    1e-3f);
        if (atOnce) {
            Step();
            EXPECT_EQ(blocker.AnimState(), Blocker::AnimationState::Block) << "on the next timer tick";
        }
        // By now the 1.3 s flight has spent about 0.5 s of its 1 s turn, leaving some 45 of the
        // 90°; the 2° tolerance covers the extra frame, worth 1.5°. The 0.8 s flight has just
        // finished its 0.5 s turn.
        Step(31);
        EXPECT_NEAR(eng::Angle(blocker.GetTransform().Rotation(), facingThrower),
                    c.degreesLeftAfterHalfASecond, 2.0f);
        Step(30);
        // On the target, not a step short of it (a frame is about 1.5° of the slowest turn here).
        EXPECT_NEAR(eng::Angle(blocker.GetTransform().Rotation(), facingThrower), 0.0f, 0.01f);
        // The cases share one court, so the blocker is removed and a frame run before the next
        // takes the same spot.
        eng::Destroy(blocker.GetObject());
        Step();
    }
}

TEST_F(BlockerTest, WalkingBlendsInFromTheMovementLayersCurrentWeight) {
    struct Case {
        float weight;
        int framesToFullWeight;  // the blend takes 0.21 s from nothing
    };
    // A frame adds (1/60) / 0.21, about 0.079, and the first frame after StartMoving adds nothing.
    // From 0 the blend needs 12.6 frames, so 13, and the first makes 14; from 0.5 it needs 6.3, so
    // 7, and the first makes 8.
    for (const Case c : {Case{0.0f, 14}, Case{0.5f, 8}}) {
        SCOPED_TRACE("from weight " + std::to_string(c.weight));
        Blocker& blocker = PlaceWalker({0, 0, 30});
        blocker.movementAnimationTransitionDelay = 0.21f;
        Initialize(blocker);
        // Set after Initialize and before StartMoving, which has to blend on from this value and
        // not restart at zero.
        Legs(blocker).SetLayerWeight(Legs(blocker).LayerIndex("Movement"), c.weight);
        blocker.StartMoving();

        Step();
        EXPECT_FLOAT_EQ(WalkWeight(blocker), c.weight);
        EXPECT_FLOAT_EQ(blocker.CurrentMoveSpeed(), 0.5f * c.weight);
        Step();
        EXPECT_NEAR(WalkWeight(blocker), c.weight + (1.0f / 60.0f) / 0.21f, 1e-4f);
        int frames = 2;
        while (WalkWeight(blocker) < 1.0f && frames < 60) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToFullWeight);
        EXPECT_FLOAT_EQ(blocker.CurrentMoveSpeed(), 0.5f);
        eng::Destroy(blocker.GetObject());
        Step();
    }
}

// Each block, as the journal has it: analytics, the effects hub and the block's own event.
struct BlockingSequence {
    const char* name;
    std::function<void(BlockerTest&, Ball&)> block;
    std::vector<std::string> journal;
};

void PrintTo(const BlockingSequence& value, std::ostream* out) {
    *out << value.name;
}

class BlockingSequenceTest : public BlockerTest, public ::testing::WithParamInterface<BlockingSequence> {};

TEST_P(BlockingSequenceTest, ReportsInItsOrderWithTheLevelNumber) {
    std::vector<std::string> journal;
    // Analytics writes into the same list as the handlers below, which makes the order between the
    // separate sources visible.
    analytics.sharedJournal = &journal;
    eng::SubscriptionSet subscriptions;
    subscriptions.Add(GameFxEvents::OnBallBlocked.Subscribe([&](GameFxEvents::BlockerType type) {
        journal.push_back(type == GameFxEvents::BlockerType::HumanTower ? "Hub HumanTower"
                                                                        : "Hub StaticBlocker");
    }));
    subscriptions.Add(Blocker::OnShotReceived.Subscribe(
        [&](Blocker& blocker) { journal.push_back("Blocker " + blocker.GetObject().Name()); }));
    subscriptions.Add(Obstacle::OnShotBlocked.Subscribe([&] { journal.push_back("Obstacle"); }));

    Step(5);  // clear of the haptics' least time between pulses
    GetParam().block(*this, GetBall());
    Step();

    EXPECT_EQ(journal, GetParam().journal);
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].parameters,
              (eng::platform::AnalyticsParameters{{"Level_Number", Court::kLevelIndex + 1}}));
    EXPECT_THAT(haptics.Pulses(), Contains(eng::platform::FeedbackType::ImpactMedium));
    analytics.sharedJournal = nullptr;
}

// The two blocks report in opposite orders: a blocker sends analytics before the hub event, an
// obstacle sends the hub event first. In both, the block's own event comes last. In "Blocker
// Blocker" the second word is the object's name.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockingSequenceTest,
    ::testing::Values(BlockingSequence{"Blocker",
                                       [](BlockerTest& test, Ball& ball) {
                                           Blocker& blocker = test.Place({0, 0, 30});
                                           test.Initialize(blocker);
                                           // Called without a flight before it: the block
                                           // completes at once, letting the ball go free and
                                           // starting the cheer before another frame runs.
                                           blocker.ReceiveShot(ball, true, true);
                                           EXPECT_EQ(ball.CurrentState(), Ball::State::Free);
                                           EXPECT_EQ(blocker.AnimState(), Blocker::AnimationState::Cheer);
                                       },
                                       {"Analytics SHOT_BLOCKED", "Hub HumanTower", "Blocker Blocker"}},
                      BlockingSequence{"Obstacle",
                                       [](BlockerTest&, Ball&) {
                                           eng::CreateObject("Wall").AddComponent<Obstacle>()->BlockShot();
                                       },
                                       {"Hub StaticBlocker", "Analytics SHOT_BLOCKED", "Obstacle"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellon::gameplay_testing
