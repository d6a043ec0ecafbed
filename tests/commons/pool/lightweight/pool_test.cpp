/*
 * Checks the pool that keeps idle objects in queues by key, mostly with a scene component built
 * from the "Bottle" template. An item is fetched by key, switched on, handed back and switched
 * off, and the next fetch returns the same one. Other tests cover objects that are not poolable, a
 * queue holding the wrong type, an idle object destroyed from outside, a forgotten queue and the
 * lookup of the pool itself.
 */
#include "commons/pool/lightweight/pool.h"

#include <gtest/gtest.h>

#include "../pool_fixture.h"
#include "commons/pool/lightweight/poolable_component.h"
#include "engine/object/world.h"

namespace quellon::Commons::Pool::test {
namespace {

using Lightweight::Pool;
using Lightweight::PoolableComponent;

class LightweightPoolTest : public PoolFixture {
  protected:
    // The pool has to exist as a component in the world before Instance can find it.
    LightweightPoolTest() { eng::CreateObject("Pool").AddComponent<Pool>(); }
};

TEST_F(LightweightPoolTest, AComponentComesFromItsTemplateThenFromTheQueue) {
    Pool& pool = *Pool::Instance();
    PoolableComponent* bottle = pool.GetComponentItem<PoolableComponent>("Bottle");
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->GetObject().Name(), "Bottle");
    EXPECT_TRUE(bottle->GetObject().ActiveSelf());
    EXPECT_EQ(pool.IdleCount("Bottle"), 0u);

    pool.AddToPool(*bottle);
    EXPECT_FALSE(bottle->GetObject().ActiveSelf()) << "switched off while pooled";
    EXPECT_EQ(pool.IdleCount("Bottle"), 1u);
    EXPECT_EQ(pool.GetComponentItem<PoolableComponent>("Bottle"), bottle);
    EXPECT_TRUE(bottle->GetObject().ActiveSelf());
}

TEST_F(LightweightPoolTest, OnlyPoolablesAreTaken) {
    Pool& pool = *Pool::Instance();
    eng::SceneObject& stone = eng::CreateObject("Stone");
    // None of the three fits: the stone carries no poolable component, an int is no poolable, and
    // Counted implements the interface of the other kind of pool. They are ignored without an
    // error.
    pool.AddToPool(stone.GetTransform());
    pool.AddToPool(std::make_shared<int>(3));
    pool.AddToPool(std::make_shared<Counted>());
    EXPECT_TRUE(stone.ActiveSelf());
    EXPECT_FALSE(pool.HasQueue(""));
}

TEST_F(LightweightPoolTest, AQueueHeadOfAnotherTypeIsACastError) {
    Pool& pool = *Pool::Instance();
    auto plain = std::make_shared<Plain>();
    // Keys are not bound to a type, so a Plain can sit in the queue that a component is later
    // asked from. The mismatch shows when the item is fetched, not when it is added.
    plain->key = "Bottle";
    pool.AddToPool(plain);
    EXPECT_EQ(Thrown([&] { pool.GetComponentItem<PoolableComponent>("Bottle"); }),
              "The pooled object under 'Bottle' is not of the type asked for");
}

TEST_F(LightweightPoolTest, APooledComponentFreedElsewhereIsNeverHandedOut) {
    Pool& pool = *Pool::Instance();
    PoolableComponent* bottle = pool.GetComponentItem<PoolableComponent>("Bottle");
    pool.AddToPool(*bottle);
    // The object dies while it is idle, so its queue entry outlives it. The next fetch must pass
    // over that entry and build a new bottle.
    eng::Destroy(bottle->GetObject());
    world.Step();

    PoolableComponent* fresh = pool.GetComponentItem<PoolableComponent>("Bottle");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetObject().ActiveSelf());
    EXPECT_EQ(eng::FindAll<PoolableComponent>().size(), 1u);
}

TEST_F(LightweightPoolTest, InvalidatingForgetsTheQueueButLeavesItsObjects) {
    Pool& pool = *Pool::Instance();
    PoolableComponent* bottle = pool.GetComponentItem<PoolableComponent>("Bottle");
    // The raw pointer could not tell whether the object still exists after the step; this
    // reference can be tested for it.
    const eng::Ref<PoolableComponent> forgotten(bottle);
    pool.AddToPool(*bottle);
    pool.InvalidatePool("Bottle");
    EXPECT_FALSE(pool.HasQueue("Bottle"));
    world.Step();
    EXPECT_NE(pool.GetComponentItem<PoolableComponent>("Bottle"), bottle);
    ASSERT_TRUE(forgotten) << "off, not destroyed";
    EXPECT_FALSE(forgotten->GetObject().ActiveSelf());
}

// Uses a bare world because the fixture would already bring a pool. The second lookup also shows
// that finding none is not remembered.
TEST(LightweightPoolInstanceTest, ThereIsNoneWithoutAPoolInTheScenes) {
    testsupport::TestWorld world;
    EXPECT_EQ(Pool::Instance(), nullptr);
    Pool* made = eng::CreateObject("Pool").AddComponent<Pool>();
    EXPECT_EQ(Pool::Instance(), made);
}

}  // namespace
}  // namespace quellon::Commons::Pool::test
