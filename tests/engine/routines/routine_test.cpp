/*
 * Checks the life of coroutine routines that belong to a component: when they resume, which clock
 * they wait on, what stops them, who may start them, and what happens when one throws. Small
 * routines write to a shared journal as they pass their waits. The tests start them on an owner,
 * step the world frame by frame and compare the journal, so both the entries and their order
 * matter.
 */
#include "engine/routines/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "support/recorder.h"
#include "support/test_world.h"

namespace {

using testsupport::TestWorld;
using Journal = std::vector<std::string>;

class Owner : public eng::Component {};

eng::Routine Steps(Journal& journal) {
    journal.push_back("start");
    co_await eng::NextFrame{};
    journal.push_back("after frame");
    co_await eng::WaitSeconds{0.0f};
    journal.push_back("after zero");
}

// The entry carries the frame count at the moment of resuming, so a test can check the exact frame
// on which the wait ended.
eng::Routine WaitGame(Journal& journal, float seconds) {
    co_await eng::WaitSeconds{seconds};
    journal.push_back("game " + std::to_string(eng::Time::FrameCount()));
}

eng::Routine WaitReal(Journal& journal, float seconds) {
    co_await eng::WaitRealSeconds{seconds};
    journal.push_back("real " + std::to_string(eng::Time::FrameCount()));
}

// The flag is held by reference so the routine sees the test's later changes; the variable has to
// live for as long as the condition may be polled.
eng::Routine WaitFlag(Journal& journal, const bool& flag) {
    co_await eng::WaitUntil{[&] { return flag; }};
    journal.push_back("flag");
}

// The wait comes first so that the exception is raised during a world step and not inside the call
// that starts the routine.
eng::Routine Throws() {
    co_await eng::NextFrame{};
    throw std::runtime_error("routine failed");
}

struct RoutineTest : ::testing::Test {
    TestWorld world;
    Journal journal;
    Owner& owner = *eng::CreateObject("Owner").AddComponent<Owner>();
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
    owner.StartRoutine(Steps(journal));
    EXPECT_EQ(journal, (Journal{"start"}));
    world.Step();
    EXPECT_EQ(journal, (Journal{"start", "after frame"}));
    world.Step();
    EXPECT_EQ(journal, (Journal{"start", "after frame", "after zero"}))
        << "a wait of 0 resumes on the next frame";
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    // Frames of 0.1 s of real time; both routines wait (just under) 0.3 s.
    struct Case {
        float scale;
        int gameFrames;  // frames until the game-time wait ends; -1: never
    };
    // At scale 1 each frame adds 0.1 s of game time, so three frames pass 0.2999. At scale 0.1 a
    // frame adds 0.01 s and it takes thirty. At scale 0 game time stands still. The forty frames
    // stepped below cover the longest finite wait.
    const Case cases[] = {{1.0f, 3}, {0.1f, 30}, {0.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        journal.clear();
        eng::Time::SetScale(c.scale);
        world.Step(1, 0.0);  // a new scale applies from the next frame's delta
        const std::int64_t start = eng::Time::FrameCount();
        // Staying just under 0.3 keeps rounding in the summed frame times from pushing the end of
        // the wait to the next frame.
        owner.StartRoutine(WaitGame(journal, 0.2999f));
        owner.StartRoutine(WaitReal(journal, 0.2999f));
        world.Step(40, 0.1);
        Journal expected = {"real " + std::to_string(start + 3)};
        if (c.gameFrames >= 0) expected.push_back("game " + std::to_string(start + c.gameFrames));
        // At scale 1 both waits end on the same frame, and the game routine was started first, so
        // its entry comes first. At scale 0.1 it ends on frame 30, well after the real one on
        // frame 3, and the order stands.
        if (c.gameFrames >= 0 && c.gameFrames <= 3) std::swap(expected[0], expected[1]);  // start order
        EXPECT_EQ(journal, expected);
        // At scale 0 the game wait is still pending here, so it has to be stopped explicitly.
        owner.StopAllRoutines();
    }
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabledOrDestroyed) {
    bool flag = false;
    owner.StartRoutine(WaitFlag(journal, flag));
    owner.SetEnabled(false);
    flag = true;
    world.Step(2);
    owner.SetEnabled(true);
    world.Step(2);
    EXPECT_TRUE(journal.empty()) << "a disabled component's routines are stopped, not paused";

    flag = false;
    // Shows that the owner can run new routines once enabled again, so the empty journal above
    // came from the stop and not from a lasting refusal.
    owner.StartRoutine(WaitFlag(journal, flag));
    world.Step();
    flag = true;
    world.Step();
    EXPECT_EQ(journal, (Journal{"flag"}));

    journal.clear();
    flag = false;
    owner.StartRoutine(WaitFlag(journal, flag));
    eng::Destroy(owner);
    flag = true;
    world.Step(2);
    EXPECT_TRUE(journal.empty());
}

// Both routines wait on the same flag and would write the same entry, so exactly one entry shows
// that stopping by handle removed one and spared the other.
TEST_F(RoutineTest, StopByHandleLeavesOthersRunning) {
    bool flag = false;
    const eng::RoutineHandle first = owner.StartRoutine(WaitFlag(journal, flag));
    owner.StartRoutine(WaitFlag(journal, flag));
    owner.StopRoutine(first);
    flag = true;
    world.Step();
    EXPECT_EQ(journal, (Journal{"flag"}));
}

TEST_F(RoutineTest, OnlyAnActiveAndEnabledOwnerCanStartOne) {
    using testsupport::Recorder;
    using Start = std::function<void()>;
    struct Case {
        const char* name;
        // Leaves the owner unable to run routines and calls `start` while it is so.
        std::function<void(Recorder&, const Start&)> startWhileIdle;
        // Makes it able again; the refused routine must still not run.
        std::function<void(Recorder&)> revive;
    };
    const Case cases[] = {
        {"disabled",
         [](Recorder& r, const Start& start) {
             r.SetEnabled(false);
             start();
         },
         [](Recorder& r) { r.SetEnabled(true); }},
        {"on an inactive object",
         [](Recorder& r, const Start& start) {
             r.GetObject().SetActive(false);
             start();
         },
         [](Recorder& r) { r.GetObject().SetActive(true); }},
        {"destruction requested",
         [](Recorder& r, const Start& start) {
             eng::Destroy(r);
             start();
         },
         nullptr},
        {"its object's destruction requested",
         [](Recorder& r, const Start& start) {
             eng::Destroy(r.GetObject());
             start();
         },
         nullptr},
        {"inside its disable hook",
         [](Recorder& r, const Start& start) {
             r.actionHook = "Disable";
             // The hook stores its own copy of the start function and calls it from within the
             // disabling below, so the attempt happens partway through the change of state.
             r.action = [start](Recorder&) { start(); };
             r.SetEnabled(false);
         },
         [](Recorder& r) {
             // Without this, a later disable, such as the one that comes with destruction, would
             // try to start the routine again.
             r.action = nullptr;
             r.SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The recorder gets no journal, so its own hooks write nothing and the journal speaks for
        // the routine alone.
        auto& recorder = *eng::CreateObject("Idle").AddComponent<Recorder>(nullptr, "idle");
        eng::RoutineHandle handle;
        const eng::ScopedLogCapture log;
        // Steps writes its first entry before its first wait, so an empty journal afterwards
        // proves the refused routine did not run even that far.
        c.startWhileIdle(recorder, [&] { handle = recorder.StartRoutine(Steps(journal)); });
        EXPECT_FALSE(handle);
        EXPECT_TRUE(log.Contains("StartRoutine", eng::LogLevel::Warning));
        if (c.revive) c.revive(recorder);
        world.Step(3);
        EXPECT_TRUE(journal.empty());
        // Cases without a revive step have already requested a destruction themselves. The step
        // that follows lets pending destruction finish before the next case.
        if (c.revive) eng::Destroy(recorder.GetObject());
        world.Step();
    }
}

TEST_F(RoutineTest, ExceptionInARoutineIsContained) {
    owner.StartRoutine(Throws());
    // The routine throws on the first of these frames. The other two show that the world keeps
    // running and that the fault is counted once.
    world.Step(3);
    EXPECT_EQ(world.World().EscapedCount(), 1);
    EXPECT_NE(world.World().FirstEscaped().find("routine failed"), std::string::npos);
}

}  // namespace
