/*
 * Pins the text of a timer id, a random draw joined to the local milliseconds since 5 September
 * 2012, and checks the facade through which the id source can be swapped. The generator and the
 * clock source are process-wide, so the fixture seeds and installs them before a test and puts
 * them back after it. Ids must stay distinct even while the clock does not move.
 */
#include "engine/core/id_source.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/core/wall_clock.h"

namespace eng {
namespace {

class RuntimeIdSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::Seed(99);
        WallClock::SetSource(&clock_);
    }
    void TearDown() override {
        // Runs before the fixture is destroyed, so the global clock is not left pointing at a dead
        // clock_.
        WallClock::SetSource(nullptr);
        Random::Seed(Random::kDefaultSeed);
    }

    // The draw the next id will use, without consuming it.
    static std::string NextDrawAfterSeed(std::uint64_t seed) {
        Random::Seed(seed);
        const std::string draw = std::to_string(Random::Range(0, 10000));
        Random::Seed(seed);
        return draw;
    }

    ManualWallClock clock_;
};

TEST_F(RuntimeIdSourceTest, IdIsADrawFollowedByLocalMillisecondsSinceTheOrigin) {
    clock_.SetUtc(DateTime(2012, 9, 5, 0, 0, 1, 500));
    RuntimeIdSource source;
    EXPECT_EQ(source.NextTimerId(), NextDrawAfterSeed(7) + "1500");

    // Local time counts: an hour ahead of UTC adds 3,600,000 ms.
    clock_.SetUtc(DateTime(2012, 9, 5, 0, 0, 0, 0));
    clock_.SetLocalOffsetMinutes(60);
    EXPECT_EQ(source.NextTimerId(), NextDrawAfterSeed(8) + "3600000");
}

TEST_F(RuntimeIdSourceTest, MillisecondsKeepFractionsAndGoNegativeBeforeTheOrigin) {
    RuntimeIdSource source;
    // A tick is 100 ns, so 2,500 ticks at 10,000 ticks per millisecond give the fraction 0.25.
    clock_.SetUtc(DateTime(DateTime(2012, 9, 5, 0, 0, 0, 0).Ticks() + 2'500));
    EXPECT_EQ(source.NextTimerId(), NextDrawAfterSeed(3) + "0.25");
    clock_.SetUtc(DateTime(2012, 9, 4, 23, 59, 59, 0));
    EXPECT_EQ(source.NextTimerId(), NextDrawAfterSeed(4) + "-1000");
}

TEST_F(RuntimeIdSourceTest, NeverRepeatsWhileTheClockStandsStill) {
    // With the clock frozen only the draw varies, so clashes are certain and must be redrawn.
    clock_.SetUtc(DateTime(2020, 1, 1, 0, 0, 0, 0));
    RuntimeIdSource source;
    std::set<std::string> seen;
    // 3000 stays below the 10,000 values a draw can take, so an unused id can still be found.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(seen.insert(source.NextTimerId()).second) << "repeat at " << i;
    }
}

class IdsFacadeTest : public ::testing::Test {
  protected:
    void TearDown() override { Ids::SetSource(nullptr); }
};

TEST_F(IdsFacadeTest, UsesTheInstalledSourceUntilReset) {
    CounterIdSource counter;
    Ids::SetSource(&counter);
    EXPECT_EQ(Ids::NextTimerId(), "1");
    EXPECT_EQ(Ids::NextTimerId(), "2");
    EXPECT_EQ(Ids::NextTimerId(), "3");
    counter.Reset();
    EXPECT_EQ(Ids::NextTimerId(), "1");

    Ids::SetSource(nullptr);
    const std::string runtimeId = Ids::NextTimerId();
    EXPECT_GT(runtimeId.size(), 9u);  // draw plus more than a decade of milliseconds
    // After its reset the counter had handed out "1"; the runtime id did not advance it.
    EXPECT_EQ(counter.NextTimerId(), "2");
}

}  // namespace
}  // namespace eng
