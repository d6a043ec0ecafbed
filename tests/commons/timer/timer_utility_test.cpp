/*
 * Checks the service that counts delays down frame by frame, in one list that follows the time
 * scale and another that runs in real time. Parameterized tests run the same list behaviour
 * against both, and the rest cover what differs between them, owners, level state and finding the
 * service. Timers are registered, frames are stepped, and `calls` then shows which callbacks ran,
 * in what order and with which ids. A pass settles which timers have ended before calling them
 * back, newest first, and the ordering and cancelling tests rest on that.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/timer/timer_utility.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "tests/commons/timer/timer_fixture.h"

namespace quellon::Commons::Utility::Timer {
namespace {

using Strings = std::vector<std::string>;

// The two lists a delay can go to, so list behaviour is checked for both.
struct TimerList {
    const char* name;
    // A plain function pointer is enough, since the lambdas assigned to it capture nothing. It
    // returns the new timer's id.
    std::string (*registerTimer)(TimerUtility&, float, TimerCallback, TimerProgressCallback);
};

const TimerList kScaled{
    "Scaled", [](TimerUtility& timers, float duration, TimerCallback end, TimerProgressCallback progress) {
        return timers.RegisterTimer(duration, CountdownScope::Game, std::move(end), std::move(progress),
                                    eng::CallbackOwner::Unowned());
    }};
const TimerList kReal{
    "Real", [](TimerUtility& timers, float duration, TimerCallback end, TimerProgressCallback progress) {
        return timers.RegisterScaleIndependentTimer(duration, CountdownScope::Game, std::move(end),
                                                    std::move(progress), eng::CallbackOwner::Unowned());
    }};

class EachList : public TimerTest, public testing::WithParamInterface<TimerList> {
  protected:
    // Hides which list is under test. The result is the id, which a test needs only if it cancels
    // the timer.
    std::string Register(float duration, TimerCallback end, TimerProgressCallback progress = {}) {
        return GetParam().registerTimer(*timers, duration, std::move(end), std::move(progress));
    }
};

INSTANTIATE_TEST_SUITE_P(Lists, EachList, testing::Values(kScaled, kReal),
                         [](const testing::TestParamInfo<TimerList>& info) { return info.param.name; });

TEST_P(EachList, TimersEndingInOnePassCallBackNewestFirst) {
    Register(0.5f, Record("a"));
    Register(0.5f, Record("b"));
    Register(0.5f, Record("c"));

    StepSeconds(0.6);

    // Ids follow the order of registration, a 1, b 2 and c 3, so the numbers show that the calls
    // ran in reverse.
    EXPECT_EQ(calls, (Strings{"c:3", "b:2", "a:1"}));
}

TEST_P(EachList, ACallbackThatThrowsSilencesNoOtherTimer) {
    Register(0.5f, Record("a"));
    Register(0.5f, [](const std::string&) { throw std::runtime_error("faulty callback"); });
    Register(0.5f, Record("c"));

    StepSeconds(0.6);

    // The order is c, the faulty one, then a. The entry for a proves that the pass went on after
    // the exception.
    EXPECT_EQ(calls, (Strings{"c:3", "a:1"}));
    // The exception is not swallowed: the world counts it and keeps its text.
    EXPECT_EQ(engine.GetWorld().EscapedCount(), 1);
    EXPECT_NE(engine.GetWorld().FirstEscaped().find("faulty callback"), std::string::npos);
}

TEST_P(EachList, DurationOfZeroOrLessEndsOnTheNextUpdate) {
    Register(0.0f, Record("zero"));
    Register(-1.0f, Record("negative"));
    // Registering must not call back by itself, even when there is nothing left to count.
    EXPECT_TRUE(calls.empty());

    Step();

    EXPECT_EQ(calls, (Strings{"negative:2", "zero:1"}));
}

TEST_P(EachList, CancellingATimerThatEndedInTheSamePassStillCallsItBack) {
    const std::string first = Register(0.5f, Record("first"));
    // Newest first: this one runs before `first` in the same pass.
    Register(0.5f, [&](const std::string& id) {
        calls.push_back("second:" + id);
        // Both timers have run out before the first callback starts, so this cancel comes too late
        // to stop `first`.
        timers->CancelTimer(first);
    });

    StepSeconds(0.6);

    EXPECT_EQ(calls, (Strings{"second:2", "first:1"}));
}

TEST_P(EachList, CancellingAPendingTimerFromACallbackSilencesIt) {
    std::string pending;
    Register(0.25f, [&](const std::string& id) {
        calls.push_back("early:" + id);
        timers->CancelTimer(pending);
    });
    // The callback holds `pending` by reference, so it sees the id assigned here, long before its
    // 0.25 s are over.
    pending = Register(0.5f, Record("pending"));

    StepSeconds(1.0);

    EXPECT_EQ(calls, (Strings{"early:1"}));
}

TEST_P(EachList, CancelledTimerIsCountedOnceMoreButNeverCallsBack) {
    int progressCalls = 0;
    const std::string id = Register(0.5f, Record("end"), [&](const std::string&, float) { ++progressCalls; });
    Step();
    timers->CancelTimer(id);

    StepSeconds(1.0);

    // One call comes from the frame before the cancel and one from the pass that then drops the
    // timer. Cancelling marks the timer rather than removing it on the spot.
    EXPECT_EQ(progressCalls, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_P(EachList, TimerRegisteredByACallbackCountsFromTheNextFrame) {
    Register(0.25f, [&](const std::string& id) {
        calls.push_back("first@" + std::to_string(eng::Time::FrameCount()) + ":" + id);
        // A delay of zero would end at once if the running pass picked up new timers; it has to
        // wait for the following frame.
        Register(0.0f, [&](const std::string& next) {
            calls.push_back("next@" + std::to_string(eng::Time::FrameCount()) + ":" + next);
        });
    });

    StepSeconds(0.5);

    ASSERT_EQ(calls.size(), 2u);
    // "first@" is six characters long and stoi stops at the colon, so "first@15:1" gives 15 and
    // the second entry must then be "next@16:2".
    const int firstFrame = std::stoi(calls[0].substr(6));
    EXPECT_EQ(calls[1], "next@" + std::to_string(firstFrame + 1) + ":2");
}

TEST_P(EachList, UnknownOrSpentIdCancelsNothing) {
    const std::string early = Register(0.25f, Record("early"));
    Register(0.5f, Record("late"));
    timers->CancelTimer("no such timer");
    StepSeconds(0.35);
    // The early timer has ended by 0.35 s, so its id is spent, and cancelling it must leave the
    // late one counting.
    timers->CancelTimer(early);

    StepSeconds(0.3);

    EXPECT_EQ(calls, (Strings{"early:1", "late:2"}));
}

TEST_P(EachList, ProgressRunsOnEveryTickPeriodFrameAndIsExactlyOneOnTheEndingPass) {
    timers->tickPeriod = 3;
    std::vector<std::pair<long long, float>> progress;
    long long endFrame = 0;
    Register(
        0.25f, [&](const std::string&) { endFrame = eng::Time::FrameCount(); },
        [&](const std::string&, float value) { progress.emplace_back(eng::Time::FrameCount(), value); });

    StepSeconds(0.5);

    ASSERT_GT(endFrame, 0);
    std::vector<long long> expectedFrames;
    // The bound is strict because the ending frame is added separately. An end in frame 16 gives
    // 3, 6, 9, 12, 15, 16, and an end in frame 15 lists 15 once, not twice.
    for (long long frame = 3; frame < endFrame; frame += 3)
        expectedFrames.push_back(frame);
    expectedFrames.push_back(endFrame);
    std::vector<long long> frames;
    for (const auto& [frame, value] : progress)
        frames.push_back(frame);
    EXPECT_EQ(frames, expectedFrames);
    // The last entry is left out, as it must equal 1. Writing i + 1 on the left avoids the
    // unsigned wrap that size() - 1 has on an empty list.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        EXPECT_GT(progress[i].second, 0.0f);
        EXPECT_LT(progress[i].second, 1.0f);
    }
    // Compared exactly: the last frame usually overshoots the duration, yet the reported progress
    // must not exceed 1.
    EXPECT_EQ(progress.back().second, 1.0f);
}

TEST_F(TimerTest, ScaledListIsCountedBeforeTheRealTimeList) {
    timers->RegisterScaleIndependentTimer(0.5f, CountdownScope::Game, Record("real"), {}, unowned);
    timers->RegisterTimer(0.5f, CountdownScope::Game, Record("scaled"), {}, unowned);

    StepSeconds(0.6);

    // The real-time timer is older and both last 0.5 s, so the order here comes from the lists and
    // not from the ids.
    EXPECT_EQ(calls, (Strings{"scaled:2", "real:1"}));
}

struct TimeScaleCase {
    const char* name;
    float scale;
    double realSeconds;
    bool scaledEnded;
};

class TimeScale : public TimerTest, public testing::WithParamInterface<TimeScaleCase> {};

// At scale 0.1 a scaled delay of 0.1 s takes 1 s of real time, so it is still pending after 0.9 s
// and over after 1.1 s. At scale 0 it does not move.
INSTANTIATE_TEST_SUITE_P(Cases, TimeScale,
                         testing::Values(TimeScaleCase{"StoppedClockHoldsScaledTimers", 0.0f, 2.0, false},
                                         TimeScaleCase{"SlowMotionBeforeTenfoldTime", 0.1f, 0.9, false},
                                         TimeScaleCase{"SlowMotionAfterTenfoldTime", 0.1f, 1.1, true}),
                         [](const testing::TestParamInfo<TimeScaleCase>& info) { return info.param.name; });

TEST_P(TimeScale, SlowsScaledTimersOnly) {
    eng::Time::SetScale(GetParam().scale);
    timers->RegisterTimer(0.1f, CountdownScope::Game, Record("scaled"), {}, unowned);
    timers->RegisterScaleIndependentTimer(0.5f, CountdownScope::Game, Record("real"), {}, unowned);

    StepSeconds(GetParam().realSeconds);

    // The real-time timer ends at 0.5 s whatever the scale, hence its place ahead of the scaled
    // one.
    const Strings expected = GetParam().scaledEnded ? Strings{"real:2", "scaled:1"} : Strings{"real:2"};
    EXPECT_EQ(calls, expected);
}

TEST_F(TimerTest, ReusableTimerRegisteredTwiceIsListedTwiceAndCountsDouble) {
    auto timer = std::make_shared<CountdownTimer>("reused", 1.0f, CountdownScope::Menu, true, Record("end"),
                                                  TimerProgressCallback{}, unowned);
    timer->Reset();
    timers->RegisterTimer(timer);
    // The same object now stands in the list twice and is counted down twice a frame, so its 1 s
    // lasts 0.5 s: 0.9 s are used up after 0.45 s, and it has ended by 0.55 s.
    timers->RegisterTimer(timer);

    StepSeconds(0.45);
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.1);
    EXPECT_EQ(calls, (Strings{"end:reused"}));

    StepSeconds(1.0);
    // Two entries still make one end callback.
    EXPECT_EQ(calls.size(), 1u);
}

// An owner is an engine object or a plain shared object; either way, once gone, the timer is mute. A null
// object pointer is an owner already gone, as it is for events.
enum class OwnerForm { EngineObject, SharedObject, NullObjectPointer };

struct OwnerKind {
    const char* name;
    OwnerForm form;
};

class GoneOwner : public TimerTest, public testing::WithParamInterface<OwnerKind> {
  protected:
    // Each branch returns a different type, and the conversion to CallbackOwner happens at the
    // return. The fixture keeps what it made so that KillOwner can end it.
    eng::CallbackOwner MakeOwner() {
        switch (GetParam().form) {
            case OwnerForm::EngineObject:
                object = &eng::CreateObject("Owner");
                return object;
            case OwnerForm::SharedObject:
                plain = std::make_shared<int>(0);
                return plain;
            case OwnerForm::NullObjectPointer:
                break;
        }
        // The cast gives the null an object pointer type, so it is taken as an engine object that
        // is gone and not as a timer without an owner.
        return static_cast<const eng::Object*>(nullptr);
    }
    void KillOwner() {
        switch (GetParam().form) {
            case OwnerForm::EngineObject:
                eng::Destroy(*object);
                // Destroy only schedules the removal; running it here makes the object gone before
                // the first frame is stepped.
                engine.GetWorld().RunDeferredDestruction();
                break;
            case OwnerForm::SharedObject:
                // This ends the object only if the timers hold no strong reference to it, so the
                // owner must not keep it alive.
                plain.reset();
                break;
            case OwnerForm::NullObjectPointer:
                break;
        }
    }

    eng::SceneObject* object = nullptr;
    std::shared_ptr<int> plain;
};

INSTANTIATE_TEST_SUITE_P(Kinds, GoneOwner,
                         testing::Values(OwnerKind{"EngineObject", OwnerForm::EngineObject},
                                         OwnerKind{"SharedObject", OwnerForm::SharedObject},
                                         OwnerKind{"NullObjectPointer", OwnerForm::NullObjectPointer}),
                         [](const testing::TestParamInfo<OwnerKind>& info) { return info.param.name; });

TEST_P(GoneOwner, TimerStillEndsButCallsNothing) {
    const auto progress = [&](const std::string& id, float) { calls.push_back("progress:" + id); };
    const eng::CallbackOwner owner = MakeOwner();
    timers->RegisterTimer(0.5f, CountdownScope::Game, Record("scaled"), progress, owner);
    timers->RegisterScaleIndependentTimer(0.5f, CountdownScope::Game, Record("real"), progress, owner);
    auto reusable = std::make_shared<CountdownTimer>("reusable", 0.5f, CountdownScope::Game, false,
                                                     Record("reusable"), progress, owner);
    timers->RegisterTimer(reusable);
    // The timers are registered first, so the check on the owner has to be made when a callback is
    // due and not just at registration.
    KillOwner();

    StepSeconds(1.0);

    EXPECT_TRUE(calls.empty());
    // With the callbacks mute, the reusable timer is the one left to show that counting went on to
    // the end.
    EXPECT_TRUE(reusable->Obsolete());
    EXPECT_LE(reusable->Remaining(), 0.0f);
}

// Counts its own delays; the callbacks reach into the component, so they must die with it.
class Blinker : public eng::Component {
  public:
    void OnEnable() override {
        const auto count = [this](const std::string&) { ++blinks; };
        TimerUtility* timers = TimerUtility::Instance();
        // Passing `this` as the owner ties the callbacks to the component, since the lambdas hold
        // a raw pointer to it.
        timers->RegisterTimer(0.25f, CountdownScope::Game, count, {}, this);
        timers->RegisterScaleIndependentTimer(
            0.25f, CountdownScope::Game, count, [this](const std::string&, float) { ++ticks; }, this);
    }
    int blinks = 0;
    int ticks = 0;
};

TEST_F(TimerTest, ATimerOfADestroyedComponentNeverReachesIt) {
    eng::SceneObject& lamp = eng::CreateObject("Lamp");
    lamp.AddComponent<Blinker>();
    // One frame starts the count while the component lives. Its 0.25 s then run out during the
    // later steps, after the lamp has been destroyed.
    Step();
    eng::Destroy(lamp);
    Step();

    StepSeconds(0.5);

    EXPECT_EQ(engine.GetWorld().EscapedCount(), 0) << engine.GetWorld().FirstEscaped();
}

// The counterpart of the gone-owner cases: `owner` stays in scope until the test ends, so the
// callback must come through.
TEST_F(TimerTest, LivingOwnerLetsCallbacksThrough) {
    auto owner = std::make_shared<int>(0);
    timers->RegisterTimer(0.25f, CountdownScope::Game, Record("owned"), {}, owner);

    StepSeconds(0.5);

    EXPECT_EQ(calls, (Strings{"owned:1"}));
}

TEST_F(TimerTest, PausedLevelHoldsOnlyLevelTimers) {
    timers->SetLevelPaused(true);
    timers->RegisterTimer(0.25f, CountdownScope::Level, Record("level"), {}, unowned);
    timers->RegisterScaleIndependentTimer(0.25f, CountdownScope::Game, Record("game"), {}, unowned);

    StepSeconds(1.0);
    // The level timer was registered first and took id 1. Its 0.25 s would have run out long ago
    // if the pause did not hold it.
    EXPECT_EQ(calls, (Strings{"game:2"}));

    timers->SetLevelPaused(false);
    StepSeconds(0.5);
    EXPECT_EQ(calls, (Strings{"game:2", "level:1"}));
}

TEST_F(TimerTest, FinishedLevelDropsItsTimersUncalled) {
    timers->RegisterTimer(0.5f, CountdownScope::Level, Record("scaledLevel"), {}, unowned);
    timers->RegisterScaleIndependentTimer(0.5f, CountdownScope::Level, Record("realLevel"), {}, unowned);
    timers->RegisterScaleIndependentTimer(0.5f, CountdownScope::Game, Record("game"), {}, unowned);
    // Switched on so that the later check on LevelOn shows FinishLevel turning it off.
    timers->SetLevelOn(true);
    Step();

    timers->FinishLevel();
    StepSeconds(1.0);

    EXPECT_FALSE(timers->LevelOn());
    // Level timers are dropped from both lists without their end callbacks, and the Game timer
    // goes on.
    EXPECT_EQ(calls, (Strings{"game:3"}));
}

TEST_F(TimerTest, LevelFinishedFromAProgressCallbackDropsItsTimersAfterThePass) {
    timers->RegisterTimer(1.0f, CountdownScope::Level, Record("older"), {}, unowned);
    // The finisher stands between the other two in the list and ends the level while that list is
    // being walked, so removal has to wait until the pass is over.
    timers->RegisterTimer(
        1.0f, CountdownScope::Level, Record("finisher"),
        [&](const std::string&, float) { timers->FinishLevel(); }, unowned);
    timers->RegisterTimer(1.0f, CountdownScope::Game, Record("game"), {}, unowned);

    StepSeconds(1.5);

    EXPECT_EQ(calls, (Strings{"game:3"}));
}

TEST_F(TimerTest, CountersAddScaledTimeAndRunTimeOnlyWhileALevelIsOn) {
    eng::Time::SetScale(0.5f);
    Step(30);
    timers->SetLevelOn(true);
    timers->SetBetweenSaveDuration(0.0f);
    Step(30);

    // Sixty frames at half speed add 0.5 s to the session. The level was on for the last thirty,
    // which gives 0.25 s, and the between-save counter was set to zero at that same point.
    EXPECT_NEAR(timers->SessionDuration(), 0.5f, 1e-4f);
    EXPECT_NEAR(timers->RunDuration(), 0.25f, 1e-4f);
    EXPECT_NEAR(timers->BetweenSaveDuration(), 0.25f, 1e-4f);
}

// Registers a delay as soon as it is enabled, as a system created at start-up may.
class RegistersWhenEnabled : public eng::Component {
  public:
    void OnEnable() override {
        TimerUtility::Instance()->RegisterTimer(
            0.25f, CountdownScope::Game, [this](const std::string&) { ended = true; }, {}, this);
    }
    bool ended = false;
};

TEST(TimerUtilityStartUp, KeepsTimersRegisteredInTheSameSceneBeforeItsOwnCreation) {
    eng::ManualClock clock;
    eng::Engine engine(clock);
    engine.GetWorld().CreateScene("Init");
    // Hooks run in file order, so the registrant is enabled before the service is created.
    eng::SceneObject& initializers = eng::CreateObject("Initializers");
    // Keeping the parent inactive during the build holds back the OnEnable hooks until both
    // components exist.
    initializers.SetActive(false);
    auto* registrant = eng::CreateObject("Utility", &initializers).AddComponent<RegistersWhenEnabled>();
    eng::CreateObject("Timers", &initializers).AddComponent<TimerUtility>();
    // Activating the parent runs the hooks, the registrant's first, so it asks for the service
    // before that has been enabled. Enabling must therefore not clear the timer list.
    initializers.SetActive(true);

    for (int frame = 0; frame < 30; ++frame) {
        clock.Advance(1.0 / 60.0);
        engine.Step();
    }

    EXPECT_EQ(engine.GetWorld().EscapedCount(), 0) << engine.GetWorld().FirstEscaped();
    EXPECT_TRUE(registrant->ended);
}

// The ways a service can be on its way out while it is still in memory until the end of the frame.
struct DyingService {
    const char* name;
    void (*kill)(eng::World&, TimerUtility&);
};

class TimerUtilityOnItsWayOut : public testing::TestWithParam<DyingService> {
  protected:
    TimerUtilityOnItsWayOut() {
        eng::World& world = engine.GetWorld();
        doomedScene = &world.CreateScene("Doomed");
        // The extra parent gives the ParentDestroyed case something to destroy above the service's
        // own object.
        eng::SceneObject& holder = eng::CreateObject("Holder");
        doomed = eng::CreateObject("Timers", &holder).AddComponent<TimerUtility>();
        // New objects go to the active scene, so after this switch the second service stays clear
        // of the scene that one case unloads.
        world.SetActiveScene(world.CreateScene("Staying"));
        staying = eng::CreateObject("Timers").AddComponent<TimerUtility>();
    }

    eng::ManualClock clock;
    eng::Engine engine{clock};
    eng::Scene* doomedScene = nullptr;
    TimerUtility* doomed = nullptr;
    TimerUtility* staying = nullptr;
};

INSTANTIATE_TEST_SUITE_P(
    Ways, TimerUtilityOnItsWayOut,
    testing::Values(
        DyingService{"ComponentDestroyed", [](eng::World&, TimerUtility& timers) { eng::Destroy(timers); }},
        DyingService{"ObjectDestroyed",
                     [](eng::World&, TimerUtility& timers) { eng::Destroy(timers.GetObject()); }},
        DyingService{"ParentDestroyed",
                     [](eng::World&, TimerUtility& timers) { eng::Destroy(*timers.GetObject().Parent()); }},
        DyingService{"SceneUnloaded",
                     [](eng::World& world, TimerUtility& timers) { world.UnloadScene(timers.GetScene()); }}),
    [](const testing::TestParamInfo<DyingService>& info) { return info.param.name; });

TEST_P(TimerUtilityOnItsWayOut, IsNotHandedOutAndAnotherIsSought) {
    ASSERT_EQ(TimerUtility::Instance(), doomed);  // cached

    GetParam().kill(engine.GetWorld(), *doomed);

    // No frame has run since the kill, so the cached pointer still leads to existing memory. A
    // null check would not notice, and the lookup has to test whether the service is being
    // destroyed.
    EXPECT_EQ(TimerUtility::Instance(), staying);
}

TEST(TimerUtilityInstance, IsFoundInTheLoadedScenesAndSoughtAgainOnceDestroyed) {
    eng::ManualClock clock;
    eng::Engine engine(clock);
    engine.GetWorld().CreateScene("Test");
    // Without a service in a loaded scene the lookup gives null and creates nothing.
    EXPECT_EQ(TimerUtility::Instance(), nullptr);

    eng::SceneObject& first = eng::CreateObject("First");
    auto* firstTimers = first.AddComponent<TimerUtility>();
    auto* secondTimers = eng::CreateObject("Second").AddComponent<TimerUtility>();
    EXPECT_EQ(TimerUtility::Instance(), firstTimers);

    eng::Destroy(first);
    clock.Advance(1.0 / 60.0);
    // The step carries the destruction through to its end, unlike the cases above, which ask again
    // within the same frame.
    engine.Step();
    EXPECT_EQ(TimerUtility::Instance(), secondTimers);
}

// A callback is told from a stale one by its id, so no two pending timers may share one, even when the id
// source repeats itself (a clock set back, a counter started again).
TEST_F(TimerTest, NoTwoPendingTimersShareAnId) {
    const std::string first =
        timers->RegisterTimer(0.25f, CountdownScope::Game, Record("first"), {}, unowned);
    // The source will offer the first id again while that timer is pending. The second goes to the
    // other list, so the uniqueness check has to cover both.
    ids.Reset();
    const std::string second =
        timers->RegisterScaleIndependentTimer(0.5f, CountdownScope::Game, Record("second"), {}, unowned);
    EXPECT_NE(second, first);

    // With a shared id this cancel could silence the second timer as well.
    timers->CancelTimer(first);
    StepSeconds(1.0);

    EXPECT_EQ(calls, (Strings{"second:" + second}));
}

}  // namespace
}  // namespace quellon::Commons::Utility::Timer
