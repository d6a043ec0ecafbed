/*
 * Tests what the hoop does with a ball that arrives: scoring with or without a rim clip, rim-outs,
 * near misses, dunks, and what these count for in missions and currency. HoopCourt hands the ball
 * to the hoop directly, so no flight has to be simulated, and two logs, fx for effects and events
 * for the hoop's own events, show what was raised and in which order. Tests with a table build a
 * new court per case, as a score leaves marks on shared state. Delays are measured in real seconds
 * with game time slowed, to show which clock they follow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/chance_draw.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/shot_controller.h"
#include "game/gameplay/trampoline.h"
#include "game/init/game_systems.h"
#include "hoop_events.h"
#include "support/mission_fixture.h"

namespace quellon::gameplay_testing {
namespace {

using eng::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantrel::Init::GameSystems;

// The court with the ball let go of, ready to be handed to the hoop by hand.
class HoopCourt : public Court {
  public:
    // Frees the ball from its holder and lets one step settle before clearing the effects, so the
    // log starts empty. The currency record and the two pointers to the last shot are shared state
    // that a previous case may have set, and would make a plain score look like a slide or
    // trampoline one.
    HoopCourt() {
        GetBall().GetTransform().SetParent(nullptr, true);
        Step();
        fx.Clear();
        *GameSystems::CurrencyTrackerSystem() = {};
        ShotController::ShooterThatMadeLastShot = nullptr;
        ShotController::TrampolineThatMadeLastShot = nullptr;
    }

    // A flight that began at `from` and has just arrived at `to`.
    void Score(Vec3 from, Vec3 to) {
        // The ball has to stand at the start when the flight is announced, because the hoop
        // measures the range from there. It is then simply moved to the end point and received,
        // with no step in between.
        GetBall().GetTransform().SetPosition(from);
        GetHoop().OnShotStartedTowardsThisReceiver(GetBall(), 1.0f, false);
        GetBall().GetTransform().SetPosition(to);
        GetHoop().ReceiveShot(GetBall(), false, true);
    }

    // Refers to the effects recorder in the Court base, which is built before it and destroyed
    // after it.
    HoopEvents events{fx};
};

// Gives each test a court of its own and lets the body call Step, GetHoop and the logs without a
// prefix.
class HoopTest : public ::testing::Test, public HoopCourt {};

TEST(HoopScoring, AScoreIsImmediateWithTheNetUnlessTheDrawFallsBelowTheRimChance) {
    struct Case {
        const char* name;
        float successChance;
        float draw;
        bool rimClip;
    };
    const Case cases[] = {
        {"chance 0", 0.0f, 0.0f, false},
        {"a draw equal to the chance", 0.6f, 0.6f, false},
        {"chance 1 misses on an exact 1", 1.0f, 1.0f, false},
        {"below the chance", 0.6f, 0.59f, true},
        {"chance 1", 1.0f, 0.999f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoopCourt court;
        // Must be in place before Score, where the draw is taken.
        const PinnedChanceDraw pinned(c.draw);
        court.GetHoop().ballSuccessAnimChance = c.successChance;
        const Vec3 at = court.GetHoop().ReceivePos();
        const std::string p = FxText(at);
        eng::Time::SetScale(0.1f);  // the rim clip runs on real time
        // Starts 5 units away, well short of the long-range distance, so both branches expect
        // False for the range.
        court.Score(at - Vec3{0, 0, 5}, at);

        // No step has run since Score, so finding the complete log here is what proves that the
        // score is immediate.
        if (!c.rimClip) {
            EXPECT_THAT(court.fx.Log(),
                        ElementsAre("OnPersonShoot()", "OnBallEnteredHoop(" + p + ")",
                                    "OnBallExitedHoop(" + p + ", True)", "OnBallHitNet(" + p + ")"));
            EXPECT_THAT(court.events.Log(), ElementsAre("Hoop.OnShotScored(False) after OnBallHitNet"));
            EXPECT_EQ(court.GetBall().CurrentState(), Ball::State::Free);
            continue;
        }
        // With a rim clip the ball has entered but the score is still pending, and the ball isn't
        // free until the clip lets go of it.
        EXPECT_THAT(court.fx.Log(), ElementsAre("OnPersonShoot()", "OnBallEnteredHoop(" + p + ")"));
        EXPECT_THAT(court.events.Log(), IsEmpty());
        EXPECT_NE(court.GetBall().CurrentState(), Ball::State::Free);

        const double start = eng::Time::RealTimeSinceStartup();
        ASSERT_TRUE(court.RunUntil([&] { return !court.events.Log().empty(); }, 60 * 3));
        // The chosen clip's physics-switch delay: 0.8 or 1.4 real seconds in the ball template.
        const double waited = eng::Time::RealTimeSinceStartup() - start;
        // Either clip may have been picked, so both delays are accepted, each within one frame
        // because the end is only noticed on a step. On game time at scale 0.1 the shorter one
        // would take 8 real seconds and match neither.
        EXPECT_TRUE(std::abs(waited - 0.8) < 1.0 / 60 + 1e-6 || std::abs(waited - 1.4) < 1.0 / 60 + 1e-6)
            << waited;
        // A score by way of the rim raises no OnBallHitNet, so the hoop's event now follows the
        // exit.
        EXPECT_THAT(court.fx.Log(), ElementsAre("OnPersonShoot()", "OnBallEnteredHoop(" + p + ")",
                                                "OnBallExitedHoop(" + p + ", True)"));
        EXPECT_THAT(court.events.Log(), ElementsAre("Hoop.OnShotScored(False) after OnBallExitedHoop"));
        EXPECT_EQ(court.GetBall().CurrentState(), Ball::State::Free);
        EXPECT_EQ(court.Escaped(), "");
    }
}

TEST(HoopScoring, LongRangeIsFromWhereTheLastFlightBeganAtTheDistanceOrMore) {
    struct Case {
        const char* name;
        std::optional<Vec3> earlierStart;  // a flight that began before, from further away
        float distance;
        bool longRange;
    };
    const Case cases[] = {
        {"just short", {}, 24.9f, false},
        {"exactly the distance", {}, 25.0f, true},
        {"beyond", {}, 40.0f, true},
        {"after a bounce the bounce point counts", Vec3{0, 2, -100}, 24.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoopCourt court;
        court.GetHoop().ballSuccessAnimChance = 0.0f;
        // Announces a flight from z = -100 first. Measured from there the score would be 124.9
        // units long; the expected False shows that the later start replaces the earlier one.
        if (c.earlierStart) {
            court.GetBall().GetTransform().SetPosition(*c.earlierStart);
            court.GetHoop().OnShotStartedTowardsThisReceiver(court.GetBall(), 1.0f, false);
        }
        // Start and end differ only in z, so the range is exactly the case's distance, and 25
        // itself counts as long.
        court.Score({0, 2, 0}, {0, 2, c.distance});

        EXPECT_THAT(court.events.Log(), ElementsAre("Hoop.OnShotScored(" + eng::Text::Bool(c.longRange) +
                                                    ") after OnBallHitNet"));
        // The currency record has to reach the same verdict as the event's argument.
        EXPECT_EQ(GameSystems::CurrencyTrackerSystem()->scoredLongShot, c.longRange);
    }
}

// Runs every kind of score against every mission type, 25 combinations in all, and reads how far
// the mission's first counter moved. A row lists the expected counts in the order of the types
// array below.
TEST(HoopScoring, EachKindOfScoreCountsForTheMissionsThatCountIt) {
    using Vantrel::Gameplay::Missions::MissionCriteriaType;
    using Vantrel::Gameplay::Missions::MissionType;
    enum class Kind { Plain, LongShot, FromSlide, FromTrampoline, Dunk };
    struct Case {
        const char* name;
        Kind kind;
        // Score, ScoreWithDunk, ScoreLongShot, ScoreFromTrampoline, ScoreFromSlide
        std::array<int, 5> counted;
    };
    const Case cases[] = {
        {"a plain score", Kind::Plain, {1, 0, 0, 0, 0}},
        {"a long shot", Kind::LongShot, {1, 0, 1, 0, 0}},
        {"a slide rider's score", Kind::FromSlide, {1, 0, 0, 0, 1}},
        {"a score off a trampoline", Kind::FromTrampoline, {1, 0, 0, 1, 0}},
        // Long, ridden and bounced as it may be, a dunk is only a score and a dunk.
        {"a dunk", Kind::Dunk, {1, 1, 0, 0, 0}},
    };
    const int types[] = {MissionType::Score, MissionType::ScoreWithDunk, MissionType::ScoreLongShot,
                         MissionType::ScoreFromTrampoline, MissionType::ScoreFromSlide};
    for (const Case& c : cases) {
        for (std::size_t t = 0; t < std::size(types); ++t) {
            SCOPED_TRACE(std::string(c.name) + ", mission type " + std::to_string(types[t]));
            HoopCourt court;
            Hoop& hoop = court.GetHoop();
            hoop.ballSuccessAnimChance = 0.0f;
            // One score moves the counter by at most 1, so a target of 5 keeps the mission from
            // being completed before the counter is read.
            testsupport::GiveEveryLevelTheMission(types[t], MissionCriteriaType::GreaterThanOrEqual, {5});
            // A dunk gets both the slide rider and the trampoline, and further down a long-range
            // distance of 0 that any shot would satisfy. All three extras would count if the dunk
            // were handled like an ordinary score.
            if (c.kind == Kind::FromSlide || c.kind == Kind::Dunk)
                ShotController::ShooterThatMadeLastShot = &court.ShooterNamed("Rider");
            if (c.kind == Kind::FromTrampoline || c.kind == Kind::Dunk)
                ShotController::TrampolineThatMadeLastShot =
                    eng::CreateObject("Trampoline").AddComponent<Trampoline>();
            if (c.kind == Kind::Dunk) {
                hoop.longRangeShotDistance = 0.0f;
                court.GetBall().GetTransform().SetPosition(hoop.ReceivePos());
                hoop.Dunk(court.GetBall(), false);
            } else {
                // 40 units lies beyond the long-range distance of 25, and 5 is well inside it.
                court.Score({0, 2, 0}, {0, 2, c.kind == Kind::LongShot ? 40.0f : 5.0f});
            }
            EXPECT_EQ(GameSystems::MissionSystem()->CurrentMission()->trackedValues[0], c.counted[t]);
        }
    }
}

// Calls the hoop directly, without announcing a flight, which is why no OnPersonShoot opens the
// log.
TEST_F(HoopTest, ARimOutPlaysTheFailClipOnRealTimeThenTheShotFails) {
    const Vec3 at = GetHoop().ReceivePos();
    GetBall().GetTransform().SetPosition(at);
    eng::Time::SetScale(0.1f);
    GetHoop().ReceiveShotUnsuccessful(GetBall());

    EXPECT_THAT(fx.Log(), ElementsAre("OnBallEnteredHoop(" + FxText(at) + ")"));
    const double start = eng::Time::RealTimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return !events.Log().empty(); }, 60 * 3));
    // The fail clips of the ball template hold it 0.7 or 1.2 real seconds.
    const double waited = eng::Time::RealTimeSinceStartup() - start;
    // Within a frame of either clip's length. If the clip followed game time at scale 0.1, even
    // the shorter one would last 7 real seconds.
    EXPECT_TRUE(std::abs(waited - 0.7) < 1.0 / 60 + 1e-6 || std::abs(waited - 1.2) < 1.0 / 60 + 1e-6)
        << waited;
    // Stops the test if a line is missing, since the checks below index into the log.
    ASSERT_EQ(fx.Log().size(), 3u);
    EXPECT_THAT(fx.Names(), ElementsAre("OnBallEnteredHoop", "OnBallExitedHoop", "OnShotFailed"));
    // The clip has moved the ball, so the exit is reported from where the ball is now and not from
    // the receive point. False marks it as a miss.
    EXPECT_EQ(fx.Log()[1], "OnBallExitedHoop(" + FxText(BallPosition()) + ", False)");
    EXPECT_EQ(fx.Log()[2], "OnShotFailed(1)");
    EXPECT_THAT(events.Log(), ElementsAre("Hoop.OnShotFailed after OnShotFailed"));
    EXPECT_EQ(GetBall().CurrentState(), Ball::State::Free);
}

// A near miss never touches the hoop, so there is no enter or exit effect, and OnShotFailed
// carries 0 where the rim-out carries 1. The flight time of 0.5 would last 5 real seconds if it
// followed the slowed game time.
TEST_F(HoopTest, ANearMissFailsOnceItsFlightTimeHasPassedInRealSeconds) {
    eng::Time::SetScale(0.1f);
    GetHoop().OnNearMissShotStartedTowardsReceiver(0.5f);
    EXPECT_THAT(fx.Log(), ElementsAre("OnPersonShoot()"));

    const double start = eng::Time::RealTimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return !events.Log().empty(); }, 60 * 3));
    EXPECT_NEAR(eng::Time::RealTimeSinceStartup() - start, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_THAT(fx.Log(), ElementsAre("OnPersonShoot()", "OnShotFailed(0)"));
    EXPECT_THAT(events.Log(), ElementsAre("Hoop.OnShotFailed after OnShotFailed"));
}

// Leaves both a miss timer and a fail clip pending, then disables the hoop. The two seconds of
// steps outlast either of them (0.5 and at most 1.2), so a timer still alive would show up as a
// failed shot.
TEST_F(HoopTest, ADisabledHoopLetsItsPendingRimAndMissTimersGo) {
    GetHoop().OnNearMissShotStartedTowardsReceiver(0.5f);
    GetHoop().ReceiveShotUnsuccessful(GetBall());
    GetHoop().SetEnabled(false);
    Step(60 * 2);

    EXPECT_THAT(events.Log(), IsEmpty());
    EXPECT_THAT(fx.Names(), ElementsAre("OnPersonShoot", "OnBallEnteredHoop"));
}

// Dunks twice, with and without breaking the backboard. The score is the same either way; only the
// break raises OnHoopBreak, ahead of the exit, and sets the pieces moving.
TEST(HoopScoring, ADunkScoresShortRangeAndOnlyTheBestBreaksTheBackboardWithEveryPieceBlownAway) {
    for (const bool breakBackboard : {false, true}) {
        SCOPED_TRACE(breakBackboard ? "breaking" : "not breaking");
        HoopCourt court;
        Hoop& hoop = court.GetHoop();
        // A dunk never counts as long range, nor as from a slide or a trampoline.
        hoop.longRangeShotDistance = 0.0f;
        ShotController::ShooterThatMadeLastShot = &court.ShooterNamed("Rider");
        ShotController::TrampolineThatMadeLastShot =
            eng::CreateObject("Trampoline").AddComponent<Trampoline>();
        // The centre and the positions of the pieces are taken before the dunk, as the reference
        // for judging the direction and distance of the throw.
        const Vec3 centre = hoop.backboardRoot->Position();
        std::vector<Vec3> before;
        ASSERT_EQ(hoop.BackboardPieces().size(), 4u);
        for (const eng::RigidBody* piece : hoop.BackboardPieces())
            before.push_back(piece->GetTransform().Position());

        court.GetBall().GetTransform().SetPosition(hoop.ReceivePos());
        hoop.Dunk(court.GetBall(), breakBackboard);

        const std::string exited = "OnBallExitedHoop(" + FxText(hoop.ReceivePos()) + ", True)";
        if (breakBackboard)
            EXPECT_THAT(court.fx.Log(), ElementsAre("OnHoopBreak(" + FxText(centre) + ")", exited));
        else
            EXPECT_THAT(court.fx.Log(), ElementsAre(exited));
        EXPECT_THAT(court.events.Log(), ElementsAre("Hoop.OnShotScored(False) after OnBallExitedHoop"));
        EXPECT_FALSE(GameSystems::CurrencyTrackerSystem()->scoredLongShot);
        EXPECT_EQ(court.GetBall().CurrentState(), Ball::State::Free);

        // A few steps let the physics move the released pieces before they are measured.
        court.Step(3);
        for (std::size_t i = 0; i < before.size(); ++i) {
            const eng::RigidBody& piece = *hoop.BackboardPieces()[i];
            SCOPED_TRACE(piece.GetObject().Name());
            EXPECT_EQ(piece.IsKinematic(), !breakBackboard);
            const Vec3 now = piece.GetTransform().Position();
            // The dot product with the outward direction is positive only for a piece moving away
            // from the centre, and the distance check confirms that it really got further out.
            if (breakBackboard) {
                // Thrown outwards from the centre much faster than gravity alone would move it.
                EXPECT_GT(eng::Dot(piece.Velocity(), before[i] - centre), 1.0f);
                EXPECT_GT(eng::Distance(now, centre), eng::Distance(before[i], centre) + 0.1f);
            } else {
                // Compared exactly: a piece that stays kinematic must not have shifted at all.
                EXPECT_EQ(now, before[i]);
            }
        }
    }
}

// Needs only a bare world, not a court. Adding the component must succeed without the two
// references; the fault belongs to Initialize, and its message must name the object so that the
// hoop at fault can be found in a scene.
TEST(HoopSetUp, AHoopWithoutItsReceivePointOrBackboardSaysSo) {
    testsupport::TestWorld world;
    Hoop& hoop = *eng::CreateObject("BareHoop").AddComponent<Hoop>();
    try {
        hoop.Initialize({});
        ADD_FAILURE() << "no fault";
    } catch (const eng::ApplicationError& error) {
        EXPECT_EQ(error.Message(), "The hoop 'BareHoop' needs both its receivePos and its backboardRoot");
    }
}

}  // namespace
}  // namespace quellon::gameplay_testing
