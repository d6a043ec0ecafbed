/*
 * Exercises a registry of executors, each pairing a callback with a condition and a kind that
 * picks one of two lists. UpdateFrame walks the Update list and UpdateFixFrame the FixedUpdate
 * list; an executor whose condition holds runs once and is gone. Most tests build executors with
 * Make, which notes a name in a shared vector, so both the number and the order of runs can be
 * compared.
 */
#include "commons/utility/conditional_execution/conditional_execution_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace quellon::Commons::Utility::ConditionalExecution {
namespace {

using Executor = ConditionalExecutionRegistry::ConditionalExecutor;
using Kind = Executor::KindType;

// The vector and the condition are captured by reference and only the name is copied, so both must
// be variables that outlive the executor. In return, a test can flip its bool after scheduling and
// the next check sees the new value.
std::shared_ptr<Executor> Make(std::vector<std::string>& ran, std::string name, const bool& condition,
                               Kind kind = Kind::Update) {
    return std::make_shared<Executor>([&ran, name] { ran.push_back(name); },
                                      [&condition] { return condition; }, kind);
}

TEST(ConditionalExecutionRegistry, RunsOnTheFirstCheckItsConditionHoldsThenNeverAgain) {
    ConditionalExecutionRegistry registry;
    std::vector<std::string> ran;
    bool ready = true;
    registry.Schedule(Make(ran, "at once", ready));
    EXPECT_TRUE(ran.empty()) << "scheduling never runs it";
    registry.UpdateFixFrame();
    EXPECT_TRUE(ran.empty()) << "the physics-step list is the other one";
    registry.UpdateFrame();
    // The condition is still true here, so an executor left in the list would add a second "at
    // once".
    registry.UpdateFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"at once"}));
}

TEST(ConditionalExecutionRegistry, ChecksFromTheLastScheduledAndLeavesTheFalseOnes) {
    ConditionalExecutionRegistry registry;
    std::vector<std::string> ran;
    bool yes = true;
    bool no = false;
    registry.Schedule(Make(ran, "first", yes));
    registry.Schedule(Make(ran, "waiting", no));
    registry.Schedule(Make(ran, "last", yes));
    registry.UpdateFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"last", "first"}));
    // Only the caller's bool changes; the executor left over from the first walk reads it through
    // its reference and runs on the next one.
    no = true;
    registry.UpdateFrame();
    EXPECT_EQ(ran.back(), "waiting");
}

TEST(ConditionalExecutionRegistry, AnExecutorScheduledDuringAWalkWaitsForTheNextOne) {
    ConditionalExecutionRegistry registry;
    std::vector<std::string> ran;
    bool yes = true;
    registry.Schedule(std::make_shared<Executor>(
        [&] {
            ran.push_back("outer");
            // The inner condition already holds, so a walk that picked up new entries would run it
            // in the same frame and the first comparison would find two names.
            registry.Schedule(Make(ran, "inner", yes));
        },
        [] { return true; }, Kind::Update));
    registry.UpdateFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    registry.UpdateFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST(ConditionalExecutionRegistry, ACallbackMayCancelAnotherExecutorOfTheSameWalk) {
    ConditionalExecutionRegistry registry;
    std::vector<std::string> ran;
    bool yes = true;
    const auto victim = Make(ran, "victim", yes);
    registry.Schedule(victim);
    // Scheduled after the victim on purpose: walks go from the last entry back, so the canceller
    // is reached while the victim is still waiting. In the other order the victim would have run
    // first.
    registry.Schedule(std::make_shared<Executor>(
        [&] {
            ran.push_back("canceller");
            registry.Cancel(victim);
        },
        [] { return true; }, Kind::Update));
    registry.UpdateFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"canceller"}));
}

TEST(ConditionalExecutionRegistry, CancelTwiceFailsTheSecondTimeAndAKilledOneNeverRuns) {
    ConditionalExecutionRegistry registry;
    std::vector<std::string> ran;
    bool yes = true;
    const auto exec = Make(ran, "cancelled", yes, Kind::FixedUpdate);
    registry.Schedule(exec);
    registry.Cancel(exec);
    try {
        // A try block is used instead of EXPECT_THROW because the message text is checked too.
        registry.Cancel(exec);
        FAIL() << "a second cancel must fail";
    } catch (const eng::KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Unable to cancel, Conditional executor is not scheduled to begin with.");
    }
    registry.UpdateFixFrame();
    EXPECT_TRUE(ran.empty());

    const auto killed = Make(ran, "killed", yes);
    registry.Schedule(killed);
    // Kill acts on the executor, not through the registry. Its condition stays true, so the
    // silence of the next walk comes from the kill alone.
    killed->Kill();
    registry.UpdateFrame();
    EXPECT_TRUE(ran.empty());
}

TEST(ConditionalExecutionRegistry, AnUnknownKindIsOutOfRange) {
    ConditionalExecutionRegistry registry;
    // The cast makes a kind that belongs to neither list, which both Schedule and Cancel must
    // refuse.
    const auto odd = std::make_shared<Executor>([] {}, [] { return true; }, static_cast<Kind>(7));
    EXPECT_THROW(registry.Schedule(odd), eng::ArgumentOutOfRangeError);
    EXPECT_THROW(registry.Cancel(odd), eng::ArgumentOutOfRangeError);
}

TEST(ConditionalExecutionRegistry, ClearKillsEverythingAndLeavesItUnusable) {
    ConditionalExecutionRegistry registry;
    std::vector<std::string> ran;
    bool yes = true;
    const auto exec = Make(ran, "dropped", yes);
    registry.Schedule(exec);
    registry.Clear();
    // The test's own shared pointer keeps the executor alive after Clear, so its answers can still
    // be read.
    EXPECT_FALSE(exec->OnDone());
    EXPECT_FALSE(exec->Criteria());
    // Walking a cleared registry must stay harmless, while scheduling on it throws.
    registry.UpdateFrame();
    EXPECT_THROW(registry.Schedule(Make(ran, "late", yes)), eng::InvalidOperationError);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace quellon::Commons::Utility::ConditionalExecution
