#include "app/desktop/frame_times.h"

#include <gtest/gtest.h>

namespace vantrel::app {
namespace {

// Ten frames of 1..10 ms, the last four of them in play: the summary's percentiles are nearest ranks,
// the whole run's and the play's apart.
TEST(FrameTimesTest, PercentilesAreNearestRanksOverAllFramesAndOverThoseInPlay) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0.0);
    EXPECT_EQ(times.InPlayPercentile(0.5), 0.0);
    for (int ms = 1; ms <= 10; ++ms)
        times.Add(ms / 1000.0, ms > 6);
    struct Case {
        double fraction, all, inPlay;
    };
    for (const Case c : {Case{0.0, 1, 7}, Case{0.5, 5, 8}, Case{0.99, 10, 10}, Case{1.0, 10, 10}}) {
        SCOPED_TRACE(c.fraction);
        EXPECT_DOUBLE_EQ(times.Percentile(c.fraction), c.all / 1000.0);
        EXPECT_DOUBLE_EQ(times.InPlayPercentile(c.fraction), c.inPlay / 1000.0);
    }
    EXPECT_EQ(times.Summary(),
              "frames 10, frame time p50 5.0 ms, p99 10.0 ms, max 10.0 ms; in play 4 frames, p50 8.0 ms, "
              "p99 10.0 ms");
}

}  // namespace
}  // namespace vantrel::app
