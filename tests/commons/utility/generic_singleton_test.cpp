/*
 * Checks lazy creation of one object per type: the first Instance() call builds it and runs
 * Initialize(), and later calls return the same pointer. Each helper class derives from
 * GenericSingleton with itself as the argument and records in counters or flags what was done to
 * it, which the tests then read back. The static counters are not reset here, so an expected count
 * of 1 holds for the whole process and not just for one test.
 */
#include "commons/utility/generic_singleton.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace quellon::Commons::Utility {
namespace {

class Counted : public GenericSingleton<Counted> {
  public:
    Counted() { ++constructed; }
    static inline int constructed = 0;
    int initializeCalls = 0;

  protected:
    void Initialize() override { ++initializeCalls; }
};

class PreInitialized : public GenericSingleton<PreInitialized> {
  public:
    // Setting the inherited flag in the constructor makes Instance() treat setup as done and skip
    // Initialize().
    PreInitialized() { initialized = true; }
    bool initializeRan = false;

  protected:
    void Initialize() override { initializeRan = true; }
};

class Plain : public GenericSingleton<Plain> {};

class Raced : public GenericSingleton<Raced> {
  public:
    Raced() { ++constructed; }
    // Atomic, because if the singleton failed to serialise its callers, several constructors could
    // run at once and a plain int could lose counts.
    static inline std::atomic<int> constructed = 0;
};

// Its setup reaches for the instance, as a system that registers itself somewhere does.
class SelfReferencing : public GenericSingleton<SelfReferencing> {
  public:
    SelfReferencing* seenDuringInitialize = nullptr;

  protected:
    // Runs while the outer Instance() call is still in progress, so the nested call must neither
    // wait for that one to finish nor build a second object.
    void Initialize() override { seenDuringInitialize = Instance(); }
};

class FailingSetup : public GenericSingleton<FailingSetup> {
  public:
    FailingSetup() { ++constructed; }
    static inline int constructed = 0;

  protected:
    void Initialize() override { throw std::runtime_error("settings asset missing"); }
};

TEST(GenericSingletonTest, CreatesOnceAndInitializesOnce) {
    Counted* first = Counted::Instance();
    Counted* second = Counted::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(first->initializeCalls, 1);
}

TEST(GenericSingletonTest, SkipsInitializeWhenTheConstructorAlreadyDidIt) {
    EXPECT_FALSE(PreInitialized::Instance()->initializeRan);
}

TEST(GenericSingletonTest, EachTypeHasItsOwnInstance) {
    EXPECT_NE(static_cast<void*>(Plain::Instance()), static_cast<void*>(Counted::Instance()));
    EXPECT_EQ(Plain::Instance(), Plain::Instance());
}

TEST(GenericSingletonTest, ConcurrentFirstCallsShareOneInstance) {
    // Sized before any thread starts, so each thread writes its own slot without a lock and the
    // storage never moves.
    std::vector<Raced*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = Raced::Instance(); });
    }
    // Joining first makes the threads' writes visible to the comparisons below.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (Raced* instance : seen) {
        EXPECT_EQ(instance, seen[0]);
    }
    EXPECT_EQ(Raced::constructed, 1);
}

// In a child process with an alarm, so that a deadlock fails the test instead of hanging the run.
TEST(GenericSingletonDeathTest, InitializeThatReadsTheInstanceGetsTheObjectBeingInitialized) {
    EXPECT_EXIT(
        {
            alarm(5);
            SelfReferencing* instance = SelfReferencing::Instance();
            std::exit(instance->seenDuringInitialize == instance ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The first reader gets the exception; later ones get the published object, not another try.
TEST(GenericSingletonTest, AFailedInitializeIsLoggedOnceAndTheObjectStaysPublished) {
    eng::ScopedLogCapture log;
    // Has to be the first use of FailingSetup in the process, since only the first read throws.
    EXPECT_THROW(FailingSetup::Instance(), std::runtime_error);
    FailingSetup* later = FailingSetup::Instance();

    EXPECT_NE(later, nullptr);
    EXPECT_EQ(FailingSetup::Instance(), later);
    EXPECT_EQ(FailingSetup::constructed, 1);
    // Three reads were made by now, and only the failed one may have logged.
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("FailingSetup", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains("settings asset missing", eng::LogLevel::Error));
}

}  // namespace
}  // namespace quellon::Commons::Utility
