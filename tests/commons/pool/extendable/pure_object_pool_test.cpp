#include "commons/pool/extendable/pure_object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../pool_fixture.h"

namespace quellon::Commons::Pool::test {
namespace {

using Extendable::PureObjectPool;
using ::testing::ElementsAre;

TEST(PureObjectPoolTest, ABufferedElementIsInitialisedTwiceThenSleeps) {
    Steps().clear();
    PureObjectPool<Counted> pool({2, 4, 4, true});
    pool.BufferElements();
    const int first = pool.Next()->id;
    EXPECT_THAT(Steps(), ElementsAre("init " + std::to_string(first), "init " + std::to_string(first),
                                     "sleep " + std::to_string(first), "init " + std::to_string(first + 1),
                                     "init " + std::to_string(first + 1),
                                     "sleep " + std::to_string(first + 1), "wake " + std::to_string(first)));
}

// The second queue entry of a double-recycled element outlives the destruction of the first: the
// element is handed out (and woken) once more, though the pool no longer counts it.
TEST(PureObjectPoolTest, ShrinkingPastADoubleRecycledElementLeavesItsOtherEntryUsable) {
    PureObjectPool<Counted> pool({0, 1, 4, true});
    Counted* twice = pool.Next();
    pool.Recycle(twice);
    pool.Recycle(twice);
    pool.Refresh(0.1f);
    EXPECT_EQ(pool.Total(), 0u);
    EXPECT_EQ(pool.Available(), 1u);
    EXPECT_FALSE(pool.IsOverMax());

    Steps().clear();
    EXPECT_EQ(pool.Next(), twice);
    EXPECT_THAT(Steps(), ElementsAre("wake " + std::to_string(twice->id)));
    pool.Recycle(twice);
    EXPECT_EQ(pool.Available(), 0u) << "no longer the pool's own";
}

}  // namespace
}  // namespace quellon::Commons::Pool::test
