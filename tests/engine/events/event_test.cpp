/*
 * Checks what an Event calls, in which order, when its handlers change the list during a raise.
 * The table cases each set up a Scene, raise 1 and then 2, and compare the complete call sequence.
 * The rule behind them is that a raise walks the list as it stood when that raise began, so
 * additions and releases show from the next raise on, nested ones included. The separate tests
 * cover empty events, argument passing, handler state, exceptions and an event destroyed by its
 * own handler.
 */
#include "engine/events/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::event_test {
namespace {

using Calls = std::vector<std::string>;

// One event, the handlers' tokens, and the log every handler writes "name:arg" into.
struct Scene {
    Event<int> event;
    // Tokens are kept in the order of adding, so tokens[0] belongs to the first handler. Handlers
    // use the index and not a reference, because adding during a raise can reallocate the vector.
    std::vector<Subscription> tokens;
    Calls calls;

    // The returned handler captures this, so a Scene must stay where it is while its handlers can
    // run.
    std::function<void(int)> Record(std::string name) {
        return [this, name = std::move(name)](int arg) { calls.push_back(name + ":" + std::to_string(arg)); };
    }
    void Add(std::function<void(int)> handler) { tokens.push_back(event.Subscribe(std::move(handler))); }
    void AddRecorder(const std::string& name) { Add(Record(name)); }
};

// The setup only subscribes and releases; the raises are made by the test body. The name also
// becomes part of the test's name.
struct RaiseCase {
    const char* name;
    void (*setup)(Scene&);
    Calls expected;  // over Raise(1) then Raise(2)
};

const RaiseCase kRaiseCases[] = {
    {"SubscriptionOrder",
     [](Scene& s) {
         s.AddRecorder("a");
         s.AddRecorder("b");
         s.AddRecorder("c");
     },
     {"a:1", "b:1", "c:1", "a:2", "b:2", "c:2"}},
    {"AddedDuringRaiseRunsFromNextRaise",
     [](Scene& s) {
         s.Add([&s](int arg) {
             s.calls.push_back("a:" + std::to_string(arg));
             // Without this guard the second raise would add another "late".
             if (arg == 1) {
                 s.AddRecorder("late");
             }
         });
         s.AddRecorder("b");
     },
     {"a:1", "b:1", "a:2", "b:2", "late:2"}},
    {"SelfReleasedDuringRaiseStopsAfterIt",
     [](Scene& s) {
         s.Add([&s](int arg) {
             s.calls.push_back("a:" + std::to_string(arg));
             // The handler drops its own entry while it is running. The raise goes on to "b", and
             // only the second raise misses "a".
             s.tokens[0].Release();
         });
         s.AddRecorder("b");
     },
     {"a:1", "b:1", "b:2"}},
    {"LaterReleasedDuringRaiseStillRunsInIt",
     [](Scene& s) {
         s.Add([&s](int arg) {
             s.calls.push_back("a:" + std::to_string(arg));
             // Removes "b" before its turn in the first raise, yet "b:1" is still expected since
             // that raise keeps its list. In the second raise the token is already released and
             // the call changes nothing.
             s.tokens[1].Release();
         });
         s.AddRecorder("b");
         s.AddRecorder("c");
     },
     {"a:1", "b:1", "c:1", "a:2", "c:2"}},
    {"SameFunctionTwiceRunsTwice",
     [](Scene& s) {
         // Entries are not merged by handler: one function subscribed twice makes two entries with
         // a token each.
         const std::function<void(int)> handler = s.Record("a");
         s.Add(handler);
         s.Add(handler);
     },
     {"a:1", "a:1", "a:2", "a:2"}},
    {"ReleaseRemovesExactlyItsEntry",
     [](Scene& s) {
         const std::function<void(int)> handler = s.Record("a");
         s.Add(handler);
         s.AddRecorder("b");
         s.Add(handler);
         // The entries are a, b, a. Releasing the first must leave the equal one at the end, which
         // is why "b" now comes before "a".
         s.tokens[0].Release();
     },
     {"b:1", "a:1", "b:2", "a:2"}},
    {"DoubleReleaseRemovesNothingElse",
     [](Scene& s) {
         s.AddRecorder("a");
         s.AddRecorder("b");
         s.AddRecorder("c");
         s.tokens[1].Release();
         // The second release must not take out the entry that moved into the freed place, here
         // "c".
         s.tokens[1].Release();
     },
     {"a:1", "c:1", "a:2", "c:2"}},
    {"NestedRaiseRunsTheWholeListInside",
     [](Scene& s) {
         s.Add([&s](int arg) {
             s.calls.push_back("a:" + std::to_string(arg));
             // Only the outer raise of 1 nests another, so the raise of 10 cannot recurse.
             if (arg == 1) {
                 s.event.Raise(10);
             }
         });
         s.AddRecorder("b");
     },
     {"a:1", "a:10", "b:10", "b:1", "a:2", "b:2"}},
    {"NestedRaiseSeesHandlerAddedBeforeItButOuterDoesNot",
     [](Scene& s) {
         s.Add([&s](int arg) {
             s.calls.push_back("a:" + std::to_string(arg));
             if (arg != 1) {
                 return;
             }
             // Raise(1) walks a and b. Adding "late" and then raising 10 starts a second walk over
             // a, b and late, and on return the outer walk finishes with "b:1" and no "late:1".
             // The early return above keeps the raises of 10 and 2 from adding again.
             s.AddRecorder("late");
             s.event.Raise(10);
         });
         s.AddRecorder("b");
     },
     {"a:1", "a:10", "b:10", "late:10", "b:1", "a:2", "b:2", "late:2"}},
    {"ReleasedInsideNestedRaiseStillRunsInOuter",
     [](Scene& s) {
         s.Add([&s](int arg) {
             s.calls.push_back("a:" + std::to_string(arg));
             if (arg == 1) {
                 s.event.Raise(10);
             }
         });
         s.Add([&s](int arg) {
             s.calls.push_back("b:" + std::to_string(arg));
             // Runs first inside the nested raise, which removes "b" from the list. The outer
             // raise still reaches it for "b:1", where this release does nothing, and the raise of
             // 2 calls "a" alone.
             s.tokens[1].Release();
         });
     },
     {"a:1", "a:10", "b:10", "b:1", "a:2"}},
};

class EventRaise : public testing::TestWithParam<RaiseCase> {};

TEST_P(EventRaise, CallsExactSequence) {
    Scene scene;
    GetParam().setup(scene);
    scene.event.Raise(1);
    // The second raise shows what the changes made during the first one left behind.
    scene.event.Raise(2);
    EXPECT_EQ(scene.calls, GetParam().expected);
}

// GoogleTest builds test names from these strings, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Events, EventRaise, testing::ValuesIn(kRaiseCases),
                         [](const testing::TestParamInfo<RaiseCase>& info) { return info.param.name; });

TEST(Event, RaiseWithoutHandlersDoesNothing) {
    Event<int> event;
    EXPECT_TRUE(event.Empty());
    event.Raise(1);

    Subscription token = event.Subscribe([](int) { FAIL() << "released handler ran"; });
    // After the release the event is empty again, the same state as one that never had a handler.
    token.Release();
    EXPECT_TRUE(event.Empty());
    event.Raise(1);
}

TEST(Event, EmptyFunctionIsNotSubscribed) {
    Event<int> event;
    // A null function gives an inactive token and adds no entry, so the raise has nothing to call.
    Subscription token = event.Subscribe(nullptr);
    EXPECT_FALSE(token.Active());
    EXPECT_TRUE(event.Empty());
    event.Raise(1);
}

// A handler taking its argument by value must not empty it for the handlers after it.
TEST(Event, EveryHandlerGetsTheSameArguments) {
    Event<std::string> byValue;
    Calls calls;
    // Moving out of the parameter empties only the handler's own copy, so the second handler still
    // gets "swish".
    Subscription first = byValue.Subscribe([&calls](std::string text) { calls.push_back(std::move(text)); });
    Subscription second = byValue.Subscribe([&calls](std::string text) { calls.push_back(std::move(text)); });
    byValue.Raise("swish");
    EXPECT_EQ(calls, (Calls{"swish", "swish"}));

    // A reference argument is handed on as such, and each handler works on the same variable: 0 +
    // 1 + 10 = 11.
    Event<int&> byReference;
    int hits = 0;
    Subscription addOne = byReference.Subscribe([](int& value) { ++value; });
    Subscription addTen = byReference.Subscribe([](int& value) { value += 10; });
    byReference.Raise(hits);
    EXPECT_EQ(hits, 11);
}

// Copy-on-write must not copy a handler's state: here the list is rebuilt mid-raise, before the counter runs.
TEST(Event, StatefulHandlerKeepsItsStateAcrossListChanges) {
    Event<> event;
    Calls calls;
    Subscription added;
    Subscription adder = event.Subscribe([&] {
        // Subscribes during the first raise only; after that the token is active.
        if (!added.Active()) {
            added = event.Subscribe([] {});
        }
    });
    // The counter lives inside the lambda. If rebuilding the list copied the handler, the first
    // increment would stay in the old copy and "1" would be logged twice.
    Subscription counter =
        event.Subscribe([&calls, count = 0]() mutable { calls.push_back(std::to_string(++count)); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (Calls{"1", "2"}));
}

TEST(Event, HandlerExceptionReachesRaiserAndLeavesListUsable) {
    Scene scene;
    scene.AddRecorder("a");
    scene.Add([&scene](int arg) {
        scene.calls.push_back("thrower:" + std::to_string(arg));
        if (arg != 1) {
            return;
        }
        // Added before the throw, so the entry must survive it. The order is then a, thrower, b,
        // late.
        scene.AddRecorder("late");
        throw std::runtime_error("bad handler");
    });
    scene.AddRecorder("b");

    // The exception ends the raise at the thrower, so there is no "b:1". The next raise runs all
    // four handlers.
    EXPECT_THROW(scene.event.Raise(1), std::runtime_error);
    scene.event.Raise(2);
    EXPECT_EQ(scene.calls, (Calls{"a:1", "thrower:1", "a:2", "thrower:2", "b:2", "late:2"}));
    EXPECT_EQ(scene.event.Count(), 4u);
}

TEST(Event, HandlerMayDestroyTheEventItRunsFor) {
    auto event = std::make_unique<Event<int>>();
    Calls calls;
    Subscription destroyer = event->Subscribe([&](int) {
        calls.push_back("destroyer");
        // Destroys the event while its Raise is still on the stack. The remaining handler must run
        // all the same, so the list being walked has to outlive the event.
        event.reset();
    });
    Subscription after = event->Subscribe([&](int) { calls.push_back("after"); });

    event->Raise(1);
    EXPECT_EQ(calls, (Calls{"destroyer", "after"}));
    // Neither token was released; they turn inactive because their event is gone.
    EXPECT_FALSE(destroyer.Active());
    EXPECT_FALSE(after.Active());
}

}  // namespace
}  // namespace eng::event_test
