#include "commons/utility/generic_singleton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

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
    PreInitialized() { initialized = true; }
    bool initializeRan = false;

  protected:
    void Initialize() override { initializeRan = true; }
};

class Plain : public GenericSingleton<Plain> {};

class Raced : public GenericSingleton<Raced> {
  public:
    Raced() { ++constructed; }
    static inline std::atomic<int> constructed = 0;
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
    std::vector<Raced*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = Raced::Instance(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (Raced* instance : seen) {
        EXPECT_EQ(instance, seen[0]);
    }
    EXPECT_EQ(Raced::constructed, 1);
}

}  // namespace
}  // namespace quellon::Commons::Utility
