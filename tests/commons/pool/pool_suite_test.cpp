/*
 * Runs a table of short pool scenarios, each of which ends in one string that is compared with the
 * expected text. A scenario builds its pools or queue, acts on them and joins counts, thrown
 * messages and other findings, so a single comparison covers the whole end state. The rows cover
 * setup limits, the ring queue, shrinking after a surplus, double recycling, elements from another
 * pool and the keyed pool. The fixture is passed in for the rows that need a template; the keyed
 * pool lives in the fixture's world.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "commons/pool/extendable/pool_queue.h"
#include "commons/pool/extendable/pure_object_pool.h"
#include "commons/pool/extendable/scene_object_pool.h"
#include "commons/pool/lightweight/pool.h"
#include "engine/object/world.h"
#include "pool_fixture.h"

namespace quellon::Commons::Pool::test {
namespace {

using Extendable::PoolBase;
using Extendable::PoolParameters;
using Extendable::PoolQueue;
using Extendable::PureObjectPool;
using Extendable::SceneObjectPool;

// In use is printed as a signed number and can drop below zero, which one of the double-recycle
// rows relies on.
template <class T>
std::string Counts(const PoolBase<T>& pool) {
    return "total " + std::to_string(pool.Total()) + ", idle " + std::to_string(pool.Available()) +
           ", in use " + std::to_string(pool.InUse()) + (pool.IsOverMax() ? ", over max" : "");
}

// Hands out `count` elements and gives them all back, first handed out first.
template <class T>
void Cycle(PoolBase<T>& pool, int count) {
    // All elements are taken before the first goes back; returning each at once would keep reusing
    // a single one. The count must not exceed the capacity, or Next throws.
    std::vector<T*> out;
    for (int i = 0; i < count; ++i)
        out.push_back(pool.Next());
    for (T* element : out)
        pool.Recycle(element);
}

struct Case {
    // GoogleTest finds this function by its name and prints the row's title in failures instead of
    // the bytes of the struct.
    friend void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

    const char* name;
    // What the scenario ends with: counts, thrown messages and whatever else it shows, joined by " | ".
    std::function<std::string(PoolFixture&)> run;
    const char* expected;
};

const Case kCases[] = {
    {"buffering min 2 of max 4 and cap 4 makes 2 idle elements",
     [](PoolFixture&) {
         PureObjectPool<Counted> pool({2, 4, 4, false});
         pool.BufferElements();
         return Counts(pool);
     },
     "total 2, idle 2, in use 0"},
    {"the fifth Next of cap 4 fails and leaves the pool as it was",
     [](PoolFixture&) {
         PureObjectPool<Counted> pool({2, 4, 4, false});
         pool.BufferElements();
         // The first two calls use up the buffered elements and the other two create new ones,
         // which reaches the capacity of 4.
         for (int i = 0; i < 4; ++i)
             pool.Next();
         return Thrown([&] { pool.Next(); }) + " | " + Counts(pool);
     },
     "Cannot provide more objects than maxCapacity. Consider increasing pool max capacity. | total 4, idle "
     "0, "
     "in use 4"},
    {"a max above the capacity is not ready",
     [](PoolFixture&) {
         // The numbers are min, max and capacity: a max of 5 does not fit into a capacity of 4.
         PureObjectPool<Counted> pool({2, 5, 4, false});
         // The message already ends in a blank, so the separator starts without one.
         return Thrown([&] { pool.BufferElements(); }) + "| " + Counts(pool);
     },
     "Pool hasn't been properly setup. Max capacity should be greater or equal to max element count and max "
     "element count should be bigger than 0 | total 0, idle 0, in use 0"},
    {"a max of 0 is not ready",
     [](PoolFixture&) {
         PureObjectPool<Counted> pool({0, 0, 4, false});
         return Thrown([&] { pool.BufferElements(); });
     },
     "Pool hasn't been properly setup. Max capacity should be greater or equal to max element count and max "
     "element count should be bigger than 0 "},
    {"a min above the max is not ready",
     [](PoolFixture&) {
         // The capacity of 8 is large enough here; what breaks the setup is that min 5 exceeds max
         // 4.
         PureObjectPool<Counted> pool({5, 4, 8, false});
         return Thrown([&] { pool.BufferElements(); });
     },
     "Pool hasn't been properly setup. Max capacity should be greater or equal to max element count and max "
     "element count should be bigger than 0 "},
    {"the ring of 3 fills, then wraps its write index to 0",
     [](PoolFixture&) {
         // After three writes the write index is back at 0, where the read index still stands, and
         // the queue is full. Taking the 1 moves the read index to 1; the 4 then goes into slot 0
         // and the write index follows to 1. Equal indices alone therefore don't tell a full ring
         // from an empty one. Reading on gives 2, 3, 4.
         PoolQueue<int> queue(3);
         for (int value : {1, 2, 3})
             queue.Enqueue(value);
         std::string seen = "count " + std::to_string(queue.Count()) + (queue.IsFull() ? " full" : "");
         seen += " | " + Thrown([&] { queue.Enqueue(4); });
         seen += " | write " + std::to_string(queue.WriteIndex());
         seen += " | took " + std::to_string(queue.Dequeue());
         queue.Enqueue(4);
         seen += " | write " + std::to_string(queue.WriteIndex()) + " read " +
                 std::to_string(queue.ReadIndex()) + (queue.IsFull() ? " full" : "");
         std::string order;
         while (!queue.IsEmpty())
             order += std::to_string(queue.Dequeue());
         return seen + " | " + order + " | " + Thrown([&] { queue.Dequeue(); });
     },
     "count 3 full | Pool queue is full. Cannot enqueue any more objects. | write 0 | took 1 | write 1 read "
     "1 full | "
     "234 | "
     "Trying to dequeue an empty pool queue."},
    {"six recycled into max 4: two default refreshes shrink to 4 and clear the flag",
     [](PoolFixture&) {
         // Six elements fit the capacity but exceed the max of 4. The default back-off gives up
         // one per refresh, 6 to 5 to 4, and the third refresh finds no surplus left.
         PureObjectPool<Counted> pool({0, 4, 6, false});
         Cycle(pool, 6);
         std::string seen = Counts(pool);
         for (int i = 0; i < 3; ++i) {
             pool.Refresh(0.1f);
             seen += " | " + Counts(pool);
         }
         return seen;
     },
     "total 6, idle 6, in use 0, over max | total 5, idle 5, in use 0, over max | total 4, idle 4, in use 0 "
     "| "
     "total 4, idle 4, in use 0"},
    {"a back-off answering 5 stops at max, one answering no keeps the surplus",
     [](PoolFixture&) {
         // The back-off answers whether to destroy now and how many. Five out of six would leave
         // 1, but the pool stops at its max of 4.
         PureObjectPool<Counted> eager({0, 4, 6, false}, [](float, float) { return std::pair{true, 5u}; });
         PureObjectPool<Counted> patient({0, 4, 6, false}, [](float, float) { return std::pair{false, 5u}; });
         Cycle(eager, 6);
         Cycle(patient, 6);
         eager.Refresh(0.1f);
         patient.Refresh(0.1f);
         return Counts(eager) + " | " + Counts(patient);
     },
     "total 4, idle 4, in use 0 | total 6, idle 6, in use 0, over max"},
    {"the back-off is asked the time since the last hand-out and since the last destruction",
     [](PoolFixture&) {
         std::string asked;
         // Three idle elements against a max of 1. The first two questions, at 0 and 0.1, are
         // refused. At 0.2 one element goes and the second clock restarts, so the last question
         // reads 0.3 and 0.1 and removes another, which leaves one. The times are noted in rounded
         // tenths to hide float error.
         PureObjectPool<Counted> pool({0, 1, 4, false}, [&asked](float elapsed, float sinceDestroy) {
             asked += " (" + std::to_string(std::lround(elapsed * 10)) + "," +
                      std::to_string(std::lround(sinceDestroy * 10)) + ")";
             return std::pair{elapsed > 0.15f, 1u};
         });
         Cycle(pool, 3);
         for (int i = 0; i < 4; ++i)
             pool.Refresh(0.1f);
         // Takes the one element that is left, so the total stays at 1.
         pool.Next();
         return Counts(pool) + " |" + asked;
     },
     "total 1, idle 0, in use 1 | (0,0) (1,1) (2,2) (3,1)"},
    {"a double recycle in the scene-object pool queues the element once",
     [](PoolFixture& fixture) {
         SceneObjectPool<Noted> pool(fixture.Template("Crate"), {0, 4, 4, false}, false);
         Noted* crate = pool.Next();
         pool.Recycle(crate);
         // The second call is ignored because the crate is already idle. Of the two hand-outs
         // below, one is this crate and the other has to be newly made.
         pool.Recycle(crate);
         const std::string counts = Counts(pool);
         return counts + (pool.Next() != pool.Next() ? " | two different crates" : " | one crate twice");
     },
     "total 1, idle 1, in use 0 | two different crates"},
    {"a double recycle in the pure pool queues the element twice and hands it out twice",
     [](PoolFixture&) {
         PureObjectPool<Counted> pool({0, 4, 4, false});
         Counted* element = pool.Next();
         pool.Recycle(element);
         // This pool doesn't notice the repeat: the one element now has two queue entries, so in
         // use becomes 1 - 2 = -1.
         pool.Recycle(element);
         // Counted before the hand-outs in the next line change the numbers.
         const std::string counts = Counts(pool);
         return counts + (pool.Next() == pool.Next() ? " | one element twice" : " | two elements");
     },
     "total 1, idle 2, in use -1 | one element twice"},
    {"an element of another pool is not taken",
     [](PoolFixture&) {
         PureObjectPool<Counted> pool({0, 4, 4, false});
         PureObjectPool<Counted> other({0, 4, 4, false});
         // The foreign element is left alone, so it still counts as in use in the pool that made
         // it.
         pool.Recycle(other.Next());
         return Counts(pool) + " | " + Counts(other);
     },
     "total 0, idle 0, in use 0 | total 1, idle 0, in use 1"},
    {"a new key gets its queue from GetItem, and AddToPool fills that queue",
     [](PoolFixture&) {
         auto& pool = *eng::CreateObject("Pool").AddComponent<Lightweight::Pool>();
         std::string seen = pool.HasQueue("Plain") ? "queue" : "no queue";
         // Asking for an unknown key makes both the object and an empty queue for it. Holding the
         // pointer keeps the object alive, so the comparison at the end is about identity.
         const std::shared_ptr<Plain> first = pool.GetItem<Plain>("Plain");
         seen += std::string(" | ") + (pool.HasQueue("Plain") ? "queue " : "no queue ") +
                 std::to_string(pool.IdleCount("Plain"));
         pool.AddToPool(first);
         seen += " | idle " + std::to_string(pool.IdleCount("Plain"));
         return seen +
                (pool.GetItem<Plain>("Plain") == first ? " | the same object back" : " | another object");
     },
     "no queue | queue 0 | idle 1 | the same object back"},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one from PoolFixture.
class PoolSuiteTest : public PoolFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(PoolSuiteTest, EndsAsExpected) {
    // One side is a std::string, so the contents are compared and not the pointers.
    EXPECT_EQ(GetParam().run(*this), GetParam().expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a max of 0 is not
// ready" becomes "a_max_of_0_is_not_ready". Row titles must stay distinct after the replacement.
INSTANTIATE_TEST_SUITE_P(Cases, PoolSuiteTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace quellon::Commons::Pool::test
