/*
 * Exercises the pool that builds its elements from scene templates: construction errors, the life
 * of an element, parenting under a root, self-recycling, clearing and the errors for a bad setup
 * or a full pool. Pools are built from a template, the numbers for min, max and capacity, and a
 * bool that asks for a root object. Order is checked through the shared step log, which the
 * elements write to and which tests clear when earlier steps would be in the way.
 */
#include "commons/pool/extendable/scene_object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../pool_fixture.h"
#include "commons/pool/extendable/pool_mismatch_exception.h"
#include "commons/pool/extendable/pool_not_ready_exception.h"
#include "commons/pool/extendable/simple_poolable_scene_object.h"
#include "engine/object/world.h"
#include "support/vector_near.h"

namespace quellon::Commons::Pool::test {
namespace {

using Extendable::PoolMismatchException;
using Extendable::PoolNotReadyException;
using Extendable::SceneObjectPool;
using Extendable::SimplePoolableSceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneObjectPoolTest : public PoolFixture {};

TEST_F(SceneObjectPoolTest, ATemplateWithoutTheElementFailsNamingTemplateAndType) {
    struct Case {
        const char* templateName;
        const char* message;
    };
    // The blank at the end of the last two messages is part of the compared text. Rock has no
    // poolable component at all, while Box has one of another type; both must fail the same way.
    for (const Case& row :
         {Case{"", "Prefab for pool type of SceneObjectPool<test.Noted> is null."},
          Case{"Rock", "Pool prefab Rock doesn't have a PoolableGameObjectBehaviour of type test.Noted "},
          Case{"Box", "Pool prefab Box doesn't have a PoolableGameObjectBehaviour of type test.Noted "}}) {
        SCOPED_TRACE(row.templateName);
        // The empty name stands for having no template, which gives the pool a null pointer.
        const auto prefab = *row.templateName != '\0' ? Template(row.templateName) : nullptr;
        std::string message;
        bool mismatch = false;
        try {
            // The mismatch handler is listed first, so an exception that fitted both would count
            // as a mismatch. The null template must end in the other handler, as the last check of
            // the loop demands.
            SceneObjectPool<Noted> pool(prefab, {0, 4, 4, false}, false);
        } catch (const PoolMismatchException& error) {
            message = error.Message();
            mismatch = true;
        } catch (const eng::ArgumentError& error) {
            message = error.Message();
        }
        EXPECT_EQ(message, row.message);
        EXPECT_EQ(mismatch, prefab != nullptr);
    }
}

TEST_F(SceneObjectPoolTest, ABufferedElementIsInitialisedTwiceThenSleeps) {
    SceneObjectPool<Noted> pool(Template("Crate"), {2, 4, 4, true}, false);
    // With a min of 2, two crates are made, and the first is put to sleep before the second is
    // initialised.
    pool.BufferElements();
    EXPECT_THAT(Steps(), ElementsAre("init crate 1", "init crate 1", "sleep crate 1", "init crate 2",
                                     "init crate 2", "sleep crate 2"));

    Steps().clear();
    // The crate that was buffered first is handed out first, and waking it does not initialise it
    // again. On the way back it is reset before it sleeps.
    Noted* crate = pool.Next();
    pool.Recycle(crate);
    EXPECT_THAT(Steps(), ElementsAre("wake crate 1", "reset crate 1", "sleep crate 1"));
}

TEST_F(SceneObjectPoolTest, IdleElementsGoBackUnderTheRootWhereverTheyWereMoved) {
    SceneObjectPool<Noted> pool(Template("Crate"), {0, 4, 4, false}, true);
    ASSERT_NE(pool.Root(), nullptr);
    EXPECT_EQ(pool.Root()->Name(), "Crate");
    // The root is moved away from the origin so that a lost world position would show. The crate's
    // local position under the table is (1, 2, 3); carried over unchanged to this root it would
    // end up at (11, 2, 3) in the world.
    pool.Root()->GetTransform().SetPosition({10, 0, 0});

    Noted* crate = pool.Next();
    EXPECT_EQ(crate->GetObject().Parent(), pool.Root()) << "made under the root";
    eng::SceneObject& table = eng::CreateObject("Table");
    crate->GetObject().SetParent(&table);
    crate->Xform().SetPosition({1, 2, 3});

    // This overload takes the scene object, and the pool finds its own element from it. The table
    // further down goes through the same call and must change nothing.
    pool.Recycle(crate->GetObject());
    EXPECT_EQ(crate->GetObject().Parent(), pool.Root());
    testsupport::ExpectNear(crate->Xform().Position(), eng::Vec3(1, 2, 3));

    pool.Recycle(table);
    EXPECT_EQ(pool.Available(), 1u) << "an object the pool did not make is ignored";
}

TEST_F(SceneObjectPoolTest, ACustomRootTakesTheRootUnderItOrBecomesTheRoot) {
    eng::SceneObject& shelf = eng::CreateObject("Shelf");
    SceneObjectPool<Noted> rooted(Template("Crate"), {0, 4, 4, false}, true);
    eng::SceneObject* root = rooted.Root();
    // A pool that already has a root keeps it and hangs it under the shelf. The pool below has
    // none, so there the shelf itself becomes the root.
    rooted.SetCustomRoot(shelf);
    EXPECT_EQ(rooted.Root(), root);
    EXPECT_EQ(root->Parent(), &shelf);

    SceneObjectPool<Noted> loose(Template("Crate"), {0, 4, 4, false}, false);
    Noted* crate = loose.Next();
    EXPECT_EQ(crate->GetObject().Parent(), nullptr);
    loose.SetCustomRoot(shelf);
    // The crate was made while the pool had no root; once recycled it must sit under the shelf
    // like any other idle element.
    loose.Recycle(crate);
    EXPECT_EQ(loose.Root(), &shelf);
    EXPECT_EQ(crate->GetObject().Parent(), &shelf);
}

TEST_F(SceneObjectPoolTest, AnElementRecyclesItselfOnlyThroughAPoolThatGaveItTheCallback) {
    const auto prefab = Template("Crate");
    // The callback needs the pool that is still being constructed, so it captures this pointer by
    // reference and sees the value assigned afterwards. It must not run before that assignment.
    SceneObjectPool<Noted>* owner = nullptr;
    SceneObjectPool<Noted> pool(prefab, {0, 4, 4, false}, false, nullptr,
                                [&owner](Noted& element) { owner->Recycle(&element); });
    owner = &pool;
    Noted* crate = pool.Next();
    EXPECT_EQ(crate->TemplateInstanceId(), prefab->InstanceId());
    crate->SelfRecycle();
    EXPECT_EQ(pool.Available(), 1u);

    SceneObjectPool<Noted> plain(prefab, {0, 4, 4, false}, false);
    Noted* other = plain.Next();
    // This pool was built without a callback, so the element has no way back on its own and says
    // so by throwing.
    EXPECT_EQ(Thrown([&] { other->SelfRecycle(); }), "This poolable object is not self recycler enabled.");
}

TEST_F(SceneObjectPoolTest, ClearingTakesBackTheLastHandedOutFirstThenDestroysEverything) {
    SceneObjectPool<Noted> pool(Template("Crate"), {1, 4, 4, false}, false);
    pool.BufferElements();
    // The first call takes the buffered crate 1; the second finds nothing idle and makes crate 2.
    // Clearing then starts with crate 2.
    pool.Next();
    pool.Next();
    Steps().clear();

    pool.ClearElements();
    EXPECT_THAT(Steps(), ElementsAre("reset crate 2", "sleep crate 2", "reset crate 1", "sleep crate 1"));
    EXPECT_EQ(pool.Total(), 0u);
    EXPECT_EQ(pool.Available(), 0u);
    // The pool's own counts drop at once, but the scenes are searched after a step, when the
    // destroyed objects have been removed.
    world.Step();
    EXPECT_THAT(eng::FindAll<Noted>(), IsEmpty());
}

TEST_F(SceneObjectPoolTest, ASimpleElementSleepsSwitchedOffAndHashesItsIds) {
    SceneObjectPool<SimplePoolableSceneObject> pool(Template("Box"), {1, 4, 4, true}, false);
    pool.BufferElements();
    SimplePoolableSceneObject* box = pool.Next();
    EXPECT_FALSE(box->GetObject().ActiveSelf()) << "waking leaves it off: the taker switches it on";
    SimplePoolableSceneObject* second = pool.Next();

    const int id = box->GetObject().InstanceId();
    EXPECT_EQ(box->InstanceId(), id);
    // The product is formed in unsigned arithmetic, where a large id wraps round instead of
    // overflowing a signed int. For an id of 2 the result is 794 ^ 2 = 792.
    EXPECT_EQ(box->HashCode(),
              static_cast<int>((static_cast<unsigned>(id) * 397u) ^ static_cast<unsigned>(id)));
    EXPECT_TRUE(box->Equals(box));
    EXPECT_FALSE(box->Equals(second));
    EXPECT_FALSE(box->Equals(nullptr));

    // No step follows the destruction, so the hash is asked of an element whose object is on its
    // way out. The call throws with the text otherwise used for a badly set up pool.
    eng::Destroy(box->GetObject());
    EXPECT_EQ(
        Thrown([&] { static_cast<void>(box->HashCode()); }),
        "Pool hasn't been properly setup. Max capacity should be greater or equal to max element count and "
        "max element count should be bigger than 0 ");
}

TEST_F(SceneObjectPoolTest, TheReadinessAndCapacityErrorsCarryAnInvalidOperationInside) {
    // The first pool can never be ready because its max is 0. The second is valid, but its single
    // place is taken by the call to Next below.
    SceneObjectPool<Noted> broken(Template("Crate"), {0, 0, 1, false}, false);
    SceneObjectPool<Noted> full(Template("Crate"), {0, 1, 1, false}, false);
    full.Next();
    // An exception_ptr can only be looked into by rethrowing it. The pointer must not be null, and
    // an exception of any other type yields "other", which fails the comparison with the expected
    // message.
    auto innerOf = [](const std::exception_ptr& inner) {
        try {
            std::rethrow_exception(inner);
        } catch (const eng::InvalidOperationError& error) {
            return error.Message();
        } catch (...) {
        }
        return std::string("other");
    };
    try {
        broken.BufferElements();
        ADD_FAILURE() << "buffered a pool with max 0";
    } catch (const PoolNotReadyException& error) {
        EXPECT_EQ(innerOf(error.Inner()), "Operation is not valid due to the current state of the object.");
    }
    try {
        full.Next();
        ADD_FAILURE() << "handed out beyond the capacity";
    } catch (const Extendable::PoolOvercapacityException& error) {
        EXPECT_EQ(innerOf(error.Inner()), "Operation is not valid due to the current state of the object.");
    }
}

}  // namespace
}  // namespace quellon::Commons::Pool::test
