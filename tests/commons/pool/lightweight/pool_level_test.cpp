/*
 * Checks when a pool drops the queues tied to a level, and that it does so only after it has been
 * reached through Instance. The fixture puts a level system and a pool side by side; the tests set
 * up a level, fill queues under chosen keys, start the next level and step until the change is
 * through. What matters is the order of subscription to the level-destroyed event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../pool_fixture.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_fixture.h"
#include "commons/pool/lightweight/pool.h"
#include "engine/object/world.h"

namespace quellon::Commons::Pool::test {
namespace {

using Levels::LevelEvents;
using Lightweight::Pool;
using ::testing::ElementsAre;

// A level system with "Main" loaded and a pool beside it, outside the level scenes.
class PoolAcrossLevelsTest : public Levels::test::LevelFixture {
  protected:
    PoolAcrossLevelsTest() {
        StoreIndex(0);
        CreateLevelSystem();
        LoadMain();
        pool = eng::CreateObject("Pool").AddComponent<Pool>();
        // Just this one key is tied to the level; a queue under another key has to survive the
        // change.
        pool->poolsToBeDestroyedWithLevel = {"Level"};
    }

    std::shared_ptr<Plain> Keyed(const std::string& key) {
        auto plain = std::make_shared<Plain>();
        plain->key = key;
        return plain;
    }

    Pool* pool = nullptr;
};

TEST_F(PoolAcrossLevelsTest, LevelPoolsAreForgottenAfterEarlierSubscribersSuchAsTheLevelSystem) {
    levels->SetupLevel(false);
    Step();
    std::vector<std::string> seen;
    // Builds a subscriber that notes whether the queue still exists at the moment it is called.
    // The label is captured by value because the returned lambda outlives this call.
    auto look = [&](const char* when) {
        return [&seen, this, when](int) {
            seen.push_back(std::string(when) + (pool->HasQueue("Level") ? " queued" : " forgotten"));
        };
    };
    const eng::Subscription before = LevelEvents::OnLevelDestroyed.Subscribe(look("before"));
    // This access is what subscribes the pool, so it must stay between the two subscriptions:
    // `before` then runs ahead of the pool's handler and `after` behind it.
    ASSERT_EQ(Pool::Instance(), pool);
    const eng::Subscription after = LevelEvents::OnLevelDestroyed.Subscribe(look("after"));
    pool->AddToPool(Keyed("Level"));
    pool->AddToPool(Keyed("Run"));

    levels->StartNextLevel(false);
    Step(2);
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelCreated(0)", "OnLevelDestroying(0)", "OnLevelDestroyed(0)",
                                          "OnLevelCreated(0)"))
        << "the same level again: it was not won";
    EXPECT_THAT(seen, ElementsAre("before queued", "after forgotten"));
    EXPECT_EQ(pool->IdleCount("Run"), 1u) << "only the listed keys go with the level";
}

TEST_F(PoolAcrossLevelsTest, APoolNeverReachedThroughInstanceKeepsItsLevelPools) {
    levels->SetupLevel(false);
    Step();
    // The pool is used through the pointer from the constructor, so Instance is not touched in
    // this test.
    pool->AddToPool(Keyed("Level"));
    levels->StartNextLevel(false);
    Step(2);
    EXPECT_EQ(pool->IdleCount("Level"), 1u) << "it subscribes on the first Instance access";
}

}  // namespace
}  // namespace quellon::Commons::Pool::test
