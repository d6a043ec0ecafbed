/*
 * Checks the hub of game effects: that a trigger raises its own event and no other, with its
 * arguments in order, and that raising works with no listener, with the same handler twice, and
 * with a release during a raise. EveryTrigger supplies the table that two of the tests walk
 * through, and GameFxRecorder turns what is raised into lines of text to compare. The last test
 * pins the numbers behind the enums that the effects and dunk settings use. The events are static,
 * so whatever subscribes has to let go before its test ends.
 */
#include "game/gameplay/game_fx_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/subscription.h"
#include "game/gameplay/dunk_event_types.h"
#include "game/gameplay/ground_material.h"
#include "game/progression/zone_system.h"
#include "support/game_fx_recorder.h"

namespace {

using quellon::DunkEventTypes;
using quellon::GameFxEvents;
using quellon::GroundMaterial;
using quellon::ZoneSystem;
using ::testing::IsEmpty;
using testsupport::GameFxRecorder;

// One row of the table: the event's name, a call that raises it, and the full line the recorder
// should write for that call. The name is kept apart from the line so that the sequence of names
// can be compared on its own.
struct TriggerCase {
    std::string event;
    std::function<void()> trigger;
    std::string expected;  // the recorder's line
};

// Every trigger once. Positions and values differ from case to case and argument to argument, so a trigger
// that raises a neighbour's event or swaps its arguments shows up.
std::vector<TriggerCase> EveryTrigger() {
    using Fx = GameFxEvents;
    // The expected text follows the recorder's format: vectors in brackets, booleans as True or
    // False, enums by name, and floats without needless zeros, so 1.5f reads 1.5. A new trigger
    // needs a row here, with values that no other row uses, or neither test below covers it.
    return {
        {"OnBallLeftHand",
         [] {
             Fx::TriggerBallLeftHand({1, 2, 3});
         },
         "OnBallLeftHand((1, 2, 3))"},
        {"OnBallReceivedByPerson",
         [] {
             // The position mixes zero, a negative and a fraction, and the two integers differ, so
             // exchanging 2 and 5 or dropping a sign changes the line.
             Fx::TriggerBallReceivedByPerson({0, -1, 2.5f}, true, 2, 5);
         },
         "OnBallReceivedByPerson((0, -1, 2.5), True, 2, 5)"},
        {"OnBallHitGround",
         [] {
             Fx::TriggerBallHitGround({4, 5, 6}, GroundMaterial::Concrete, 0.25f);
         },
         "OnBallHitGround((4, 5, 6), Concrete, 0.25)"},
        {"OnBallSplashedDown",
         [] {
             Fx::TriggerBallSplashedDown({7, 8, 9});
         },
         "OnBallSplashedDown((7, 8, 9))"},
        {"OnBallEnteredHoop",
         [] {
             Fx::TriggerBallEnteredHoop({10, 11, 12});
         },
         "OnBallEnteredHoop((10, 11, 12))"},
        {"OnBallExitedHoop",
         [] {
             Fx::TriggerBallExitedHoop({13, 14, 15}, true);
         },
         "OnBallExitedHoop((13, 14, 15), True)"},
        {"OnBallHitNet",
         [] {
             Fx::TriggerBallHitNet({16, 17, 18});
         },
         "OnBallHitNet((16, 17, 18))"},
        {"OnPersonSplashedDown",
         [] {
             Fx::TriggerPersonSplashedDown({19, 20, 21});
         },
         "OnPersonSplashedDown((19, 20, 21))"},
        {"OnPersonJump",
         [] {
             Fx::TriggerPersonJump({22, 23, 24}, false);
         },
         "OnPersonJump((22, 23, 24), False)"},
        {"OnPersonDunk",
         [] {
             Fx::TriggerPersonDunk({25, 26, 27});
         },
         "OnPersonDunk((25, 26, 27))"},
        {"OnPersonShoot", [] { Fx::TriggerPersonShoot(); }, "OnPersonShoot()"},
        {"OnDunkEventStarted", [] { Fx::TriggerOnDunkEventStarted(0.1f, 0.75f); },
         "OnDunkEventStarted(0.1, 0.75)"},
        {"OnDunkEventStateUpdated", [] { Fx::TriggerOnDunkEventStateUpdated(0.6f); },
         "OnDunkEventStateUpdated(0.6)"},
        {"OnDunkEventEnded", [] { Fx::TriggerOnDunkEventEnded(); }, "OnDunkEventEnded()"},
        {"OnDunkCompleted", [] { Fx::TriggerDunkCompleted(); }, "OnDunkCompleted()"},
        {"OnDunkSucceeded", [] { Fx::TriggerDunkSucceeded(1.5f); }, "OnDunkSucceeded(1.5)"},
        {"OnShotFailed", [] { Fx::TriggerShotFailed(1); }, "OnShotFailed(1)"},
        {"OnDunkFailed", [] { Fx::TriggerDunkFailed(); }, "OnDunkFailed()"},
        {"OnZoneLoaded", [] { Fx::TriggerZoneLoaded(ZoneSystem::ZoneType::Beach); }, "OnZoneLoaded(Beach)"},
        {"OnLevelUnloading", [] { Fx::TriggerLevelUnloading(); }, "OnLevelUnloading()"},
        {"OnLevelWon", [] { Fx::TriggerLevelWon(); }, "OnLevelWon()"},
        {"OnLevelFailed", [] { Fx::TriggerLevelFailed(); }, "OnLevelFailed()"},
        {"OnFeverStarted", [] { Fx::TriggerFeverStarted(); }, "OnFeverStarted()"},
        {"OnFeverEnded", [] { Fx::TriggerFeverEnded(); }, "OnFeverEnded()"},
        {"OnFeverStateUpdated", [] { Fx::TriggerFeverStateUpdated(); }, "OnFeverStateUpdated()"},
        {"OnBallBlocked", [] { Fx::TriggerBallBlocked(Fx::BlockerType::StaticBlocker); },
         "OnBallBlocked(StaticBlocker)"},
        {"OnBallBouncedOffTrampoline",
         [] {
             Fx::TriggerBallBouncedOffTrampoline({28, 29, 30});
         },
         "OnBallBouncedOffTrampoline((28, 29, 30))"},
        {"OnBallEnteredSlide",
         [] {
             Fx::TriggerBallEnteredSlide({31, 32, 33});
         },
         "OnBallEnteredSlide((31, 32, 33))"},
        {"OnBallExitedSlide",
         [] {
             Fx::TriggerBallExitedSlide({34, 35, 36});
         },
         "OnBallExitedSlide((34, 35, 36))"},
        {"OnHoopBreak",
         [] {
             Fx::TriggerHoopBreak({37, 38, 39});
         },
         "OnHoopBreak((37, 38, 39))"},
    };
}

// One recorder listens throughout, so an event raised by the wrong trigger lands in the same log
// and can't go unseen.
TEST(GameFxEvents, EachTriggerRaisesOnlyItsOwnEventWithItsArgumentsInOrder) {
    GameFxRecorder recorder;
    std::vector<std::string> events;
    for (const TriggerCase& c : EveryTrigger()) {
        SCOPED_TRACE(c.event);
        const std::size_t before = recorder.Log().size();
        c.trigger();
        // Exactly one new line: none means the event wasn't raised, two means that a neighbour was
        // raised as well. The assertion stops the test here, so back() is never read from an empty
        // log.
        ASSERT_EQ(recorder.Log().size(), before + 1);
        EXPECT_EQ(recorder.Log().back(), c.expected);
        events.push_back(c.event);
    }
    // The names of the whole run must match the table row by row, which also catches an event
    // raised between two cases.
    EXPECT_EQ(recorder.Names(), events);
}

// Runs the whole table with nobody listening. It has no expectation inside the loop: getting
// through without a crash is the check.
TEST(GameFxEvents, TriggersWithoutListenersDoNothing) {
    {
        // Listened to once, then left: the events now hold emptied lists rather than none, and a handler
        // left behind would write into the dead recorder (the sanitizer build catches that).
        GameFxRecorder gone;
    }
    for (const TriggerCase& c : EveryTrigger()) {
        SCOPED_TRACE(c.event);
        c.trigger();
    }

    // Built only after the triggers have run, so it would show any event that had been stored and
    // handed to a late subscriber.
    GameFxRecorder recorder;
    EXPECT_THAT(recorder.Log(), IsEmpty());  // nothing was held back for a later listener
}

// The counting goes like this: the first raise runs both copies (1, 2), although the first copy
// has already released the second; the next raise runs only the first copy (3). Release is called
// again by each later run, so calling it on a subscription already let go has to be harmless.
TEST(GameFxEvents, HandlerTwiceRunsTwiceAndReleasingMidRaiseTakesEffectNextRaise) {
    int calls = 0;
    // Declared empty before the handler, which needs something to refer to, and filled in further
    // down once the handler exists.
    eng::Subscription second;
    const auto handler = [&calls, &second] {
        ++calls;
        second.Release();
    };
    eng::Subscription first = GameFxEvents::OnPersonShoot.Subscribe(handler);
    second = GameFxEvents::OnPersonShoot.Subscribe(handler);

    GameFxEvents::TriggerPersonShoot();
    EXPECT_EQ(calls, 2);  // the released copy still runs in the raise that released it

    GameFxEvents::TriggerPersonShoot();
    EXPECT_EQ(calls, 3);
}

// Inserting or reordering an enumerator shifts the numbers without changing a name, so checks that
// go by name would still pass. This table is where such a shift shows.
TEST(GameFxEvents, EnumValuesAreStable) {
    struct ValueCase {
        const char* name;
        int actual;
        int expected;
    };
    const ValueCase cases[] = {
        {"GroundMaterial::Wood", static_cast<int>(GroundMaterial::Wood), 0},
        {"GroundMaterial::Concrete", static_cast<int>(GroundMaterial::Concrete), 1},
        {"GroundMaterial::Plastic", static_cast<int>(GroundMaterial::Plastic), 2},
        {"BlockerType::HumanTower", static_cast<int>(GameFxEvents::BlockerType::HumanTower), 0},
        {"BlockerType::StaticBlocker", static_cast<int>(GameFxEvents::BlockerType::StaticBlocker), 1},
        {"ZoneType::City", static_cast<int>(ZoneSystem::ZoneType::City), 0},
        {"ZoneType::Forest", static_cast<int>(ZoneSystem::ZoneType::Forest), 1},
        {"ZoneType::Beach", static_cast<int>(ZoneSystem::ZoneType::Beach), 2},
        {"ZoneType::Indoor", static_cast<int>(ZoneSystem::ZoneType::Indoor), 3},
        {"DunkEventTypes::ContinuousTap", DunkEventTypes::ContinuousTap, 0},
        {"DunkEventTypes::TapTiming", DunkEventTypes::TapTiming, 1},
    };
    // EXPECT rather than ASSERT, so one run lists every value that has moved.
    for (const ValueCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

}  // namespace
