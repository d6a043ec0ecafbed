/*
 * Checks the lifetime rules of Subscription tokens and of SubscriptionSet, which holds several. A
 * token keeps its handler in the event until it is released, destroyed or assigned over, and
 * moving it hands that duty on. Tokens and sets may outlive their event. Subscribing and raising
 * go through Event, whose count shows which entries are left.
 */
#include "engine/events/subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/event.h"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

TEST(Subscription, DestroyingTheTokenReleases) {
    Event<> event;
    Calls calls;
    {
        // Alive for the first raise only; leaving the scope releases it, so the second raise logs
        // nothing.
        Subscription token = event.Subscribe([&calls] { calls.push_back("scoped"); });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, (Calls{"scoped"}));
    EXPECT_TRUE(event.Empty());
}

TEST(Subscription, MoveKeepsOneLiveToken) {
    Event<> event;
    Calls calls;
    Subscription a = event.Subscribe([&calls] { calls.push_back("a"); });
    Subscription moved = std::move(a);
    EXPECT_TRUE(moved.Active());
    // The moved-from token must not release the entry it gave away.
    a.Release();  // NOLINT(bugprone-use-after-move)
    event.Raise();

    // Assigning over a live token releases what it held.
    moved = event.Subscribe([&calls] { calls.push_back("b"); });
    event.Raise();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    // Only "b" is left, since the assignment took "a" out.
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Subscription, OutlivesItsEvent) {
    // Declared outside the scope of the event so that both are still there after it is destroyed.
    // Releasing must then do nothing, however often it is called.
    Subscription token;
    SubscriptionSet set;
    {
        Event<int> event;
        token = event.Subscribe([](int) {});
        set.Add(event.Subscribe([](int) {}));
        EXPECT_TRUE(token.Active());
    }
    EXPECT_FALSE(token.Active());
    token.Release();
    token.Release();
    set.ReleaseAll();
}

TEST(Subscription, DefaultTokenIsInactiveAndReleasable) {
    Subscription token;
    EXPECT_FALSE(token.Active());
    token.Release();
}

TEST(SubscriptionSet, ReleaseAllDropsEveryTokenAndStaysUsable) {
    Event<> scored;
    Event<int> missed;
    Calls calls;
    SubscriptionSet set;
    // One set can hold tokens of events with different signatures, because the token type does not
    // depend on the arguments.
    set.Add(scored.Subscribe([&calls] { calls.push_back("scored"); }));
    set.Add(missed.Subscribe([&calls](int) { calls.push_back("missed"); }));
    // Held outside the set, so ReleaseAll must leave it alone although it listens to the same
    // event.
    Subscription kept = scored.Subscribe([&calls] { calls.push_back("kept"); });

    set.ReleaseAll();
    scored.Raise();
    missed.Raise(1);
    EXPECT_EQ(calls, (Calls{"kept"}));

    set.Add(missed.Subscribe([&calls](int) { calls.push_back("again"); }));
    missed.Raise(2);
    EXPECT_EQ(calls, (Calls{"kept", "again"}));
}

TEST(SubscriptionSet, DestroyingTheSetReleases) {
    Event<> event;
    {
        SubscriptionSet set;
        set.Add(event.Subscribe([] {}));
        set.Add(event.Subscribe([] {}));
        EXPECT_EQ(event.Count(), 2u);
    }
    // Both entries went with the set, without a call to ReleaseAll.
    EXPECT_TRUE(event.Empty());
}

}  // namespace
}  // namespace eng
