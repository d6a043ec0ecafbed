/*
 * Checks a singleton reached through a separate accessor template, Singleton<Registry>, while the
 * class itself only derives from SingletonBase. Eight threads race for the first read, and
 * counters in the object show how often it was built and set up.
 */
#include "commons/utility/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quellon::Commons::Utility::Singleton {
namespace {

class Registry : public SingletonBase {
  public:
    Registry() { ++constructed; }
    void Initialize() override {
        ++initializeCalls;
        // Reads the instance again before the first read has returned, so a lock that cannot be
        // re-entered would hang here.
        seenDuringInitialize = Singleton<Registry>::Instance();
    }

    static inline std::atomic<int> constructed = 0;
    int initializeCalls = 0;
    Registry* seenDuringInitialize = nullptr;
};

// Racing first reads make one object, initialised once; an Initialize() reading the instance gets itself.
TEST(SingletonTest, RacingFirstReadsMakeOneInitialisedObject) {
    std::vector<Registry*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // The vector is already at full size, so the references captured by the threads stay valid.
    for (Registry*& slot : seen)
        threads.emplace_back([&slot] { slot = Singleton<Registry>::Instance(); });
    for (std::thread& thread : threads)
        thread.join();

    Registry* instance = Singleton<Registry>::Instance();
    for (Registry* read : seen)
        EXPECT_EQ(read, instance);
    EXPECT_EQ(Registry::constructed, 1);
    EXPECT_EQ(instance->initializeCalls, 1);
    EXPECT_EQ(instance->seenDuringInitialize, instance);
}

}  // namespace
}  // namespace quellon::Commons::Utility::Singleton
