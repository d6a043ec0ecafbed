/*
 * Drives the dunker and the slide rider through a possession, then checks how catch and dunk clips
 * are picked and how all shooters react to a score or a loss. The role tests put the ball in a
 * shooter's hands by detaching it and calling ReceiveShot, trigger an action and compare the exact
 * order of recorded shooter events and effects. Where a recorder is created or the effects log is
 * cleared decides which events a test has to expect. The currency tracker, remote configuration
 * and missions are reached through shared accessors, so tests that depend on them set them up
 * first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "commons/player/player_entity.h"
#include "court_fixture.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/object/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/hoop.h"
#include "game/init/game_systems.h"
#include "platform/publisher/ab_test_remote_config.h"
#include "shooter_events_recorder.h"
#include "support/mission_fixture.h"

namespace quellon::gameplay_testing::shooter_roles_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The shooter must carry a RigidBody, since the pointer is used unchecked. Forces do not move a
// kinematic body, so true here means physics has taken the shooter over, as after a finished dunk
// or at the end of the slide.
bool IsDynamic(const Shooter& shooter) {
    return !shooter.GetObject().GetComponent<eng::RigidBody>()->IsKinematic();
}

// The result keeps the order and the repeats of `names`; the order of `kept` plays no part. A
// matcher on it therefore still checks which effect came first while ignoring unrelated ones in
// between. A name given twice in `kept` would come out twice for every occurrence.
std::vector<std::string> Only(const std::vector<std::string>& names,
                              std::initializer_list<const char*> kept) {
    std::vector<std::string> found;
    for (const std::string& name : names) {
        for (const char* keep : kept) {
            if (name == keep) found.push_back(name);
        }
    }
    return found;
}

// The court with the ball handed to one shooter as a pass would hand it over.
class HolderCourt : public Court {
  public:
    // The ball must leave its set-up parent before ReceiveShot gives it a new holder. The catch
    // raises effects of its own, two of them for a dunker, so the logs are cleared last and a test
    // sees only what it triggers itself. A ShooterEventsRecorder created after this constructor
    // misses the catch too.
    explicit HolderCourt(const char* holder) {
        Step();
        GetBall().GetTransform().SetParent(nullptr, true);
        ShooterNamed(holder).ReceiveShot(GetBall(), false, true);
        fx.Clear();
        haptics.Clear();
    }
    Shooter& Dunker() { return ShooterNamed("Dunker"); }
    Shooter& Rider() { return ShooterNamed("Rider"); }
    // The scene has to contain a Hoop, because the search result is dereferenced unchecked.
    Hoop& TheHoop() { return *eng::FindFirst<Hoop>(); }
};

// The catch comes before the dunk announcement in both logs, and the dunk effect carries the
// position of the character root. Time already slows to 0.1 on taking the ball, before a dunk has
// been chosen.
TEST(DunkerRole, TakingTheBallAnnouncesTheDunkAfterTheCatch) {
    Court court;
    court.Step();
    ShooterEventsRecorder events;
    Shooter& dunker = court.ShooterNamed("Dunker");
    court.GetBall().GetTransform().SetParent(nullptr, true);
    dunker.ReceiveShot(court.GetBall(), false, true);

    EXPECT_THAT(court.fx.Names(), ElementsAre("OnBallReceivedByPerson", "OnPersonDunk"));
    EXPECT_EQ(court.fx.Log()[1], "OnPersonDunk(" + FxText(dunker.CharacterRoot()->Position()) + ")");
    EXPECT_THAT(events.Log(),
                ElementsAre("OnBallReceived(Dunker, False, True)", "OnDunkerReceivedBall(Dunker)"));
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.1f);
}

// Checks run in two halves: what StartDunk changes at once (event, time scale, blend, pose), and
// what has changed by the time the clip has run out and the hoop has taken the ball.
TEST(DunkerRole, ASuccessfulDunkPlaysItsClipInSlowMotionThenHandsTheBallToTheHoop) {
    struct Case {
        const char* name;
        bool amazing;
        bool backboard;
        float clipLength;
        float blend;
    };
    // Blend 0 plays the 1.2 s clip and blend 1 the 1.6 s clip. Breaking the backboard selects no
    // clip of its own: it shares the amazing dunk's blend and length and differs only in the
    // success event, the tracker flag and one extra hoop effect.
    const Case cases[] = {
        {"cool", false, false, 1.2f, 0.0f},
        {"amazing", true, false, 1.6f, 1.0f},
        {"backboard breaker", true, true, 1.6f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HolderCourt court("Dunker");
        ShooterEventsRecorder events;
        Shooter& dunker = court.Dunker();
        eng::Animator& animator = Court::AnimatorOf(dunker);
        // The tracker is reached through a static accessor, so it is reset for each case;
        // otherwise a flag set by the previous dunk could still be true here.
        auto* tracker = Vantrel::Init::GameSystems::CurrencyTrackerSystem();
        *tracker = {};

        court.Step();
        // Measured in game time, which slow motion scales, so the difference compares directly
        // with the clip length. In real time the wait is far longer: at a scale of 0.15 a 1.6 s
        // clip needs about 10.7 s, or 640 steps of 1/60 s, which fits the limit of 900 below.
        const double start = eng::Time::GameTime();
        dunker.StartDunk(court.TheHoop(), c.amazing, c.backboard);

        EXPECT_THAT(events.Log(), ElementsAre("OnDunkStarted(Dunker, " + eng::Text::Bool(c.amazing) + ")"));
        EXPECT_FLOAT_EQ(eng::Time::Scale(), dunker.timeScaleWhileDunking);
        EXPECT_FLOAT_EQ(animator.GetFloat("DunkBlend"), c.blend);
        EXPECT_EQ(animator.CurrentState(), "DunkBlend") << "the Dunk trigger";
        EXPECT_EQ(dunker.AnimState(), Shooter::AnimationState::Dunk);
        EXPECT_THAT(court.fx.Log(),
                    ElementsAre("OnDunkSucceeded(" + eng::Text::Shortest(c.clipLength) + ")"));

        // The start event is already in the log, so a second entry marks the end of the clip.
        ASSERT_TRUE(court.RunUntil([&] { return events.Log().size() == 2; }, 60 * 15));
        // The tolerance is one 1/60 s frame slowed to 0.15, plus rounding: 0.0025 + 0.0001 =
        // 0.0026 s.
        EXPECT_NEAR(eng::Time::GameTime() - start, c.clipLength, 0.15 / 60.0 + 1e-4) << "game time";
        EXPECT_EQ(events.Log()[1], "OnDunkSucceeded(Dunker, " + eng::Text::Bool(c.amazing) + ", " +
                                       eng::Text::Bool(c.backboard) + ")");
        // Then the hoop's own: the backboard on the best dunks, the ball dropping out.
        std::vector<std::string> fxNames = {"OnDunkSucceeded", "OnDunkCompleted"};
        // The break belongs between the completed dunk and the ball dropping out, so it has to be
        // appended before the exit effect.
        if (c.backboard) fxNames.push_back("OnHoopBreak");
        fxNames.push_back("OnBallExitedHoop");
        EXPECT_THAT(court.fx.Names(), ElementsAreArray(fxNames));
        // Exactly one of the three flags is set per dunk. A backboard breaker is also amazing, yet
        // it counts only as a breaker.
        EXPECT_EQ(tracker->scoredBackboardBreaker, c.backboard);
        EXPECT_EQ(tracker->scoredAmazingDunk, c.amazing && !c.backboard);
        EXPECT_EQ(tracker->scoredCoolDunk, !c.amazing && !c.backboard);
        EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
        EXPECT_EQ(dunker.BallInPossession(), nullptr);
        EXPECT_EQ(court.GetBall().GetTransform().Parent(), nullptr);
        EXPECT_EQ(court.GetBall().CurrentState(), Ball::State::Free) << "the hoop took the dunk";
        EXPECT_TRUE(IsDynamic(dunker));
    }
}

// Timeline of a miss in game time: the ball leaves the hand at 0.7 s, the clip ends at 1.4 s with
// OnDunkFailed, and the thrown ball reports its own failed shot after that.
TEST(DunkerRole, AFailedDunkThrowsTheBallAwayHalfwayAndLosesWhenItsClipEnds) {
    HolderCourt court("Dunker");
    ShooterEventsRecorder events;
    Shooter& dunker = court.Dunker();
    court.Step();
    const double start = eng::Time::GameTime();
    dunker.FailDunk();

    EXPECT_FLOAT_EQ(eng::Time::Scale(), dunker.timeScaleWhileDunking);
    EXPECT_FLOAT_EQ(Court::AnimatorOf(dunker).GetFloat("DunkBlend"), 2.0f);
    EXPECT_EQ(Court::AnimatorOf(dunker).CurrentState(), "DunkBlend");

    // FailDunk logs no event at once, so the first entry is the throw halfway through the clip.
    ASSERT_TRUE(court.RunUntil([&] { return !events.Log().empty(); }, 60 * 10));
    EXPECT_NEAR(eng::Time::GameTime() - start, 0.7, 0.15 / 60.0 + 1e-4) << "half the 1.4 s clip";
    EXPECT_THAT(events.Log(), ElementsAre("OnBallLeftHand(Dunker)"));
    EXPECT_EQ(dunker.BallInPossession(), nullptr);
    EXPECT_EQ(court.GetBall().CurrentState(), Ball::State::Free) << "thrown away";
    // The ball is gone but the clip still has half its length to run, so the body stays kinematic
    // until OnDunkFailed.
    EXPECT_FALSE(IsDynamic(dunker));

    ASSERT_TRUE(court.RunUntil([&] { return events.Log().size() >= 2; }, 60 * 10));
    // A wider margin than for the throw: a whole unscaled frame, about 0.0168 s.
    EXPECT_NEAR(eng::Time::GameTime() - start, 1.4, 1.0 / 60.0 + 1e-4);
    EXPECT_EQ(events.Log()[1], "OnDunkFailed(Dunker)");
    EXPECT_TRUE(IsDynamic(dunker));
    // The thrown ball may add effects of its own, so only the order of these two is fixed.
    EXPECT_THAT(Only(court.fx.Names(), {"OnBallLeftHand", "OnDunkFailed"}),
                ElementsAre("OnBallLeftHand", "OnDunkFailed"));
    ASSERT_TRUE(court.RunUntil([&] { return events.Log().size() >= 3; }, 120));
    EXPECT_EQ(events.Log()[2], "Ball.OnShotFailed()") << "the throw-away still loses a real second later";
}

// Unlike the dunker, the rider catches at normal speed and goes back to idle. The same ShootBall
// call is made twice, and only the one after OnStartedSlidingOnWaterSlide has an effect.
TEST(SlideRiderRole, HoldsTheBallWithoutSlowMotionAndThrowsOnlyOnceTheRideHasStarted) {
    Court court;
    court.Step();
    Shooter& rider = court.ShooterNamed("Rider");
    eng::Animator& animator = Court::AnimatorOf(rider);
    court.GetBall().GetTransform().SetParent(nullptr, true);
    rider.ReceiveShot(court.GetBall(), false, true);
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
    EXPECT_FLOAT_EQ(animator.Speed(), 1.0f);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "ReturnToIdle";

    ShooterEventsRecorder events;
    court.fx.Clear();
    // A throw before the ride is dropped without an event, and the ball stays available for the
    // second call.
    rider.ShootBall(court.B(), false, true);
    EXPECT_THAT(events.Log(), IsEmpty()) << "before the ride has started";

    rider.OnStartedSlidingOnWaterSlide();
    rider.ShootBall(court.B(), false, true);
    EXPECT_EQ(animator.CurrentState(), "ThrowStationary");
    EXPECT_THAT(court.fx.Names(), ElementsAre("OnBallExitedSlide", "OnBallLeftHand"));
    EXPECT_THAT(events.Log(), ElementsAre("OnShotStartedTowardsShooter(Shooter_B)", "OnBallLeftHand(Rider)"));
}

// The end of the slide makes the body dynamic in both cases. Only a rider who still has the ball
// also restores the time scale, raises the exit effect and reports the shot timer as exceeded.
TEST(SlideRiderRole, ReachingTheEndOfTheSlideWithTheBallLosesTheLevel) {
    struct Case {
        const char* name;
        bool holding;
    };
    for (const Case& c : {Case{"holding the ball", true}, Case{"empty-handed", false}}) {
        SCOPED_TRACE(c.name);
        HolderCourt court("Rider");
        Shooter& rider = court.Rider();
        // The ride has to be started first, as ShootBall is ignored before that and the rider
        // would still be holding the ball.
        if (!c.holding) {
            rider.OnStartedSlidingOnWaterSlide();
            rider.ShootBall(court.B(), false, true);
        }
        // Created after the throw so that its events stay out of the log, which must be empty for
        // the empty-handed case.
        ShooterEventsRecorder events;
        court.fx.Clear();
        // A value other than 1 makes the reset visible: it returns to 1 with the ball and stays at
        // 0.15 without it.
        eng::Time::SetScale(0.15f);

        rider.OnEndedSlidingOnWaterSlide();

        EXPECT_TRUE(IsDynamic(rider));
        if (c.holding) {
            EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.0f);
            EXPECT_THAT(court.fx.Names(), ElementsAre("OnBallExitedSlide"));
            EXPECT_THAT(events.Log(), ElementsAre("OnShotTimerExceeded(Rider)"));
        } else {
            EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.15f);
            EXPECT_THAT(court.fx.Log(), IsEmpty());
            EXPECT_THAT(events.Log(), IsEmpty());
        }
    }
}

// Runs a clip selection on a shooter whose clip lists the test has just rewritten.
struct SelectionCase {
    const char* name;
    std::vector<CatchClipData> catchClips;
    std::vector<DunkClip> dunkClips;
    // Calls the shooter's ordinary entry point, so the clip is chosen as in play; whatever it
    // throws reaches the test.
    std::function<void(HolderCourt&)> select;
    const char* message;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Only a clip whose perfect flag equals that of the pass can be chosen. The blend value identifies
// the chosen clip, because it ends up in the animator's CatchBlend.
CatchClipData Catch(bool perfect, float blend, float weight = 1.0f) {
    CatchClipData clip;
    clip.isPerfectPassCatch = perfect;
    clip.blendTreeValue = blend;
    clip.randomWeight = weight;
    return clip;
}

// The three flags are set independently, so a test can build mixtures such as an amazing clip that
// is not a successful one.
DunkClip Dunk(bool success, bool amazing, bool failed, float blend, float weight = 1.0f) {
    DunkClip clip;
    clip.isSuccessfulDunkClip = success;
    clip.isAmazingDunkClip = amazing;
    clip.isFailedDunkClip = failed;
    clip.blendTreeValue = blend;
    clip.randomWeight = weight;
    return clip;
}

TEST(ClipSelection, NoMatchingClipIsAFaultWithItsMessage) {
    // Each list holds only clips that do not fit or whose weights are NaN. In the amazing case one
    // clip is successful but not amazing and the other amazing but not successful, so both flags
    // must match on the same clip. A near miss asks for a normal catch, and the backboard flag of
    // the cool dunk does not appear in its message.
    const SelectionCase cases[] = {
        {"perfect catch",
         {Catch(false, 0)},
         {},
         [](HolderCourt& court) { court.B().OnShotStartedTowardsThisReceiver(court.GetBall(), 1.0f, true); },
         "No valid catch clip for perfect pass = True"},
        {"normal catch",
         {Catch(true, 0)},
         {},
         [](HolderCourt& court) { court.B().OnShotStartedTowardsThisReceiver(court.GetBall(), 1.0f, false); },
         "No valid catch clip for perfect pass = False"},
        {"near miss",
         {Catch(true, 0)},
         {},
         [](HolderCourt& court) { court.B().OnNearMissShotStartedTowardsReceiver(1.0f); },
         "No valid catch clip for perfect pass = False"},
        {"amazing dunk",
         {},
         {Dunk(true, false, false, 0), Dunk(false, true, true, 1)},
         [](HolderCourt& court) { court.Dunker().StartDunk(court.TheHoop(), true, false); },
         "No valid dunk clip for isSuccessfulDunk = True, and isAmazingDunk = True"},
        {"cool dunk",
         {},
         {Dunk(true, true, false, 0)},
         [](HolderCourt& court) { court.Dunker().StartDunk(court.TheHoop(), false, true); },
         "No valid dunk clip for isSuccessfulDunk = True, and isAmazingDunk = False"},
        {"catch weights that are not numbers",
         {Catch(false, 0, kNaN), Catch(false, 1, kNaN)},
         {},
         [](HolderCourt& court) { court.B().OnShotStartedTowardsThisReceiver(court.GetBall(), 1.0f, false); },
         "The catch clips of 'Shooter_B' that fit have randomWeight values that are not all numbers of zero "
         "or "
         "more"},
        {"dunk weights that are not numbers",
         {},
         {Dunk(false, false, true, 0, kNaN)},
         [](HolderCourt& court) { court.Dunker().FailDunk(); },
         "The dunk clips of 'Dunker' that fit have randomWeight values that are not all numbers of zero or "
         "more"},
        {"failed dunk",
         {},
         {Dunk(true, false, false, 0), Dunk(true, true, false, 1)},
         [](HolderCourt& court) { court.Dunker().FailDunk(); },
         "No valid dunk clip for isSuccessfulDunk = False, and isAmazingDunk = False"},
    };
    HolderCourt court("Dunker");
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One court serves all cases, so both lists are replaced every time and nothing carries
        // over from the case before.
        court.B().catchClips = c.catchClips;
        court.Dunker().dunkClips = c.dunkClips;
        try {
            c.select(court);
            // Reached only when the selection returned normally, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "no fault";
        } catch (const eng::ApplicationError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

// Repeating over 20 seeds shows that the result does not depend on the draw when the weights leave
// a single possible answer.
TEST(ClipSelection, AllWeightsZeroPickTheFirstMatchingClipAndAZeroWeightLosesToAnyOther) {
    HolderCourt court("Dunker");
    Shooter& b = court.B();
    eng::Animator& catchAnimator = Court::AnimatorOf(b);
    Shooter& dunker = court.Dunker();
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::Seed(seed);
        // The perfect clip with blend 9 comes first but does not fit a normal pass, so the
        // expected 1 means the first fitting clip, not the first in the list.
        b.catchClips = {Catch(true, 9, 0), Catch(false, 1, 0), Catch(false, 2, 0)};
        b.OnShotStartedTowardsThisReceiver(court.GetBall(), 1.0f, false);
        EXPECT_FLOAT_EQ(catchAnimator.GetFloat("CatchBlend"), 1.0f);
        // Weights 0 and 1 give the second clip the whole share, so CatchBlend is 2 for every seed.
        b.catchClips = {Catch(false, 1, 0), Catch(false, 2, 1)};
        b.OnShotStartedTowardsThisReceiver(court.GetBall(), 1.0f, false);
        EXPECT_FLOAT_EQ(catchAnimator.GetFloat("CatchBlend"), 2.0f);
    }
    // The same rule for dunks: the cool clip with blend 0 is passed over, and of the two amazing
    // clips with weight 0 the earlier one, blend 1, is taken.
    dunker.dunkClips = {Dunk(true, false, false, 0, 0), Dunk(true, true, false, 1, 0),
                        Dunk(true, true, false, 2, 0)};
    dunker.StartDunk(court.TheHoop(), true, false);
    EXPECT_FLOAT_EQ(Court::AnimatorOf(dunker).GetFloat("DunkBlend"), 1.0f);
}

TEST(ShooterReactions, EveryShooterCheersAScoreUnlessTheMissionRuleFailsIt) {
    struct Case {
        const char* name;
        bool failWhenObjectiveNotComplete;
        bool missionComplete;
        const char* state;
    };
    // Fail needs both the rule switched on and the mission incomplete; either one alone still
    // gives a cheer.
    const Case cases[] = {
        {"plain score", false, true, "Cheer"},
        {"mission incomplete, rule off", false, false, "Cheer"},
        {"mission complete, rule on", true, true, "Cheer"},
        {"mission incomplete, rule on", true, false, "Fail"},
    };
    Court court;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule is set in two places from the same field, in the shared configuration here and
        // as the argument of OnShotScored below, so the two agree in every case.
        Sorrel::Configs::ABTestRemoteConfig::Current().FailWhenObjectiveNotComplete =
            c.failWhenObjectiveNotComplete;
        testsupport::GiveEveryLevelAMission(c.missionComplete);
        Hoop::OnShotScored.Raise(c.failWhenObjectiveNotComplete);
        for (Shooter* shooter : eng::FindAll<Shooter>())
            EXPECT_EQ(Court::AnimatorOf(*shooter).CurrentState(), c.state) << shooter->GetObject().Name();
    }
}

// Checks the logical state and the animator separately, so a pose that was recorded but never
// played would fail.
TEST(ShooterReactions, EveryShooterTakesTheFailPoseWhenThePlayerFails) {
    Court court;
    Commons::Player::PlayerEntity::OnPlayerFailedLevel.Raise();
    for (Shooter* shooter : eng::FindAll<Shooter>()) {
        EXPECT_EQ(shooter->AnimState(), Shooter::AnimationState::Fail);
        EXPECT_EQ(Court::AnimatorOf(*shooter).CurrentState(), "Fail");
    }
}

}  // namespace
}  // namespace quellon::gameplay_testing::shooter_roles_test
