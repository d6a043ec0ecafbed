/*
 * Checks handlers bound to an owner, which stop running once the owner is gone even though their
 * tokens are still held. The Owner interface hides whether the owner is an engine Object or a
 * plain shared pointer, and the OwnedHandler tests run for both kinds. They bind a handler to an
 * Event or a Request, free the owner and see which handlers still run. The last two tests cover
 * owners that were null from the start and the CallbackOwner type itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/events/request.h"
#include "engine/object/object.h"
#include "engine/object/owner.h"

namespace eng {
namespace {

using Calls = std::vector<std::string>;

// Adds nothing to Object; it is there to be created, referred to weakly and destroyed.
class Hoop : public Object {};

// The two ways a handler can be owned, behind one face so every case runs for both.
class Owner {
  public:
    virtual ~Owner() = default;
    virtual Subscription Bind(Event<int>& event, std::function<void(int)> handler) = 0;
    virtual Subscription Bind(Request<int()>& request, std::function<int()> handler) = 0;
    // Ends the owner's life and leaves every token as it is, so a skipped handler can only be due
    // to the owner.
    virtual void Free() = 0;
};

class ObjectOwner final : public Owner {
  public:
    Subscription Bind(Event<int>& event, std::function<void(int)> handler) override {
        return event.Subscribe(std::move(handler), hoop_->Weak());
    }
    Subscription Bind(Request<int()>& request, std::function<int()> handler) override {
        return request.Subscribe(std::move(handler), hoop_->Weak());
    }
    // Leaves hoop_ null, so Bind must not be called afterwards: it reads the weak handle through
    // this pointer.
    void Free() override { hoop_.reset(); }

  private:
    std::unique_ptr<Hoop> hoop_ = std::make_unique<Hoop>();
};

class PointerOwner final : public Owner {
  public:
    Subscription Bind(Event<int>& event, std::function<void(int)> handler) override {
        // Passing the shared pointer must not keep the owner alive, or Free would drop just one of
        // two references and the handler would go on running.
        return event.Subscribe(std::move(handler), owner_);
    }
    Subscription Bind(Request<int()>& request, std::function<int()> handler) override {
        return request.Subscribe(std::move(handler), owner_);
    }
    void Free() override { owner_.reset(); }

  private:
    std::shared_ptr<int> owner_ = std::make_shared<int>(0);
};

// Holds a factory and not an owner, since each test frees the one it gets.
struct OwnerKind {
    const char* name;
    std::unique_ptr<Owner> (*make)();
};

// GoogleTest constructs the fixture anew for each test and kind, so owner, event and calls start
// fresh every time.
class OwnedHandler : public testing::TestWithParam<OwnerKind> {
  protected:
    std::function<void(int)> Record(std::string name) {
        return [this, name = std::move(name)](int arg) { calls.push_back(name + ":" + std::to_string(arg)); };
    }

    std::unique_ptr<Owner> owner = GetParam().make();
    Event<int> event;
    Calls calls;
};

TEST_P(OwnedHandler, SkippedOnceOwnerIsGoneWithoutRelease) {
    Subscription before = event.Subscribe(Record("before"));
    Subscription owned = owner->Bind(event, Record("owned"));
    Subscription after = event.Subscribe(Record("after"));

    event.Raise(1);
    owner->Free();
    event.Raise(2);

    EXPECT_EQ(calls, (Calls{"before:1", "owned:1", "after:1", "before:2", "after:2"}));
    // The token is still held here, but the entry of a gone owner is not counted.
    EXPECT_EQ(event.Count(), 2u);
}

TEST_P(OwnedHandler, SkippedWhenAnEarlierHandlerFreesTheOwnerInTheSameRaise) {
    Subscription killer = event.Subscribe([this](int arg) {
        calls.push_back("killer:" + std::to_string(arg));
        // The owner is alive when the second raise begins and gone by the time its handler's turn
        // comes. Expecting no "owned:2" means the owner is checked right before each call and not
        // once per raise.
        if (arg == 2) {
            owner->Free();
        }
    });
    Subscription owned = owner->Bind(event, Record("owned"));

    event.Raise(1);
    event.Raise(2);
    event.Raise(3);

    EXPECT_EQ(calls, (Calls{"killer:1", "owned:1", "killer:2", "killer:3"}));
}

TEST_P(OwnedHandler, TokenOfGoneOwnerReleasesHarmlessly) {
    Subscription owned = owner->Bind(event, Record("owned"));
    Subscription other = event.Subscribe(Record("other"));
    owner->Free();
    Subscription late = event.Subscribe(Record("late"));  // the rebuilt list no longer holds the owned entry

    // The token refers to an entry that has already been dropped. Releasing it, even twice, must
    // leave "other" and "late" in place.
    owned.Release();
    owned.Release();
    event.Raise(1);

    EXPECT_EQ(calls, (Calls{"other:1", "late:1"}));
}

TEST_P(OwnedHandler, RequestSkipsAnswerOfGoneOwner) {
    Request<int()> request;
    Subscription first = request.Subscribe([] { return 1; });
    Subscription owned = owner->Bind(request, [] { return 2; });

    // The last answer wins while the owner lives. Once it is freed the request falls back to the
    // first handler's 1, and with that one released there is no answer at all.
    EXPECT_EQ(request.Ask(), std::optional<int>(2));
    owner->Free();
    EXPECT_EQ(request.Ask(), std::optional<int>(1));
    first.Release();
    EXPECT_EQ(request.Ask(), std::nullopt);
}

// The lambdas state their return type because make points to a function returning a pointer to
// Owner. A lambda that returned a pointer to the derived class would not convert to it.
INSTANTIATE_TEST_SUITE_P(
    Events, OwnedHandler,
    testing::Values(OwnerKind{"Object",
                              []() -> std::unique_ptr<Owner> { return std::make_unique<ObjectOwner>(); }},
                    OwnerKind{"WeakPointer",
                              []() -> std::unique_ptr<Owner> { return std::make_unique<PointerOwner>(); }}),
    [](const testing::TestParamInfo<OwnerKind>& info) { return info.param.name; });

// An owner handle that never pointed at anything cannot keep a handler alive.
TEST(OwnedHandlerNullOwner, NeverRuns) {
    Event<int> event;
    bool ran = false;
    Subscription byObject = event.Subscribe([&ran](int) { ran = true; }, WeakObject());
    Subscription byPointer = event.Subscribe([&ran](int) { ran = true; }, std::weak_ptr<const void>());
    event.Raise(1);
    EXPECT_FALSE(ran);
    // Both tokens are still in scope, yet neither handler counts as subscribed.
    EXPECT_TRUE(event.Empty());
}

// Deferred calls and events read "no owner given" alike: every null form is an owner that is gone.
TEST(CallbackOwnerTest, EveryNullFormIsGoneAndOnlyUnownedAlwaysRuns) {
    // These two keep the owners in the "living" rows alive until the loop has checked them.
    const Hoop hoop;
    const auto plain = std::make_shared<int>(0);
    struct Case {
        const char* name;
        CallbackOwner owner;
        bool alive;
    };
    // The rows rely on CallbackOwner converting from raw, shared and weak pointers. Unowned has to
    // be asked for by name, so a pointer that happens to be null can never be taken for a handler
    // without an owner.
    const Case cases[] = {
        {"null object pointer", static_cast<const Object*>(nullptr), false},
        {"empty weak handle", CallbackOwner(WeakObject()), false},
        {"null shared pointer", std::shared_ptr<int>(), false},
        {"empty weak pointer", std::weak_ptr<int>(), false},
        {"living object", &hoop, true},
        {"living plain object", plain, true},
        {"unowned", CallbackOwner::Unowned(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.owner.Alive(), c.alive) << c.name;
    }
}

}  // namespace
}  // namespace eng
