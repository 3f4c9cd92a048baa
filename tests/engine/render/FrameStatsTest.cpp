// Frame time percentiles for the overlay and the exit summary.
#include <gtest/gtest.h>

#include "engine/render/FrameStats.h"

using engine::FrameStats;
using engine::RenderStats;

namespace {

TEST(FrameStats, PercentilesAreNearestRankOverAllOrTheLastFrames) {
    FrameStats stats;
    EXPECT_EQ(stats.PercentileMs(50), 0.0);  // no frames yet
    // 1..100 ms: p50 is the 50th, p99 the 99th; one slow frame of 500 ms last.
    for (int ms = 1; ms <= 100; ++ms) stats.Record(ms / 1000.0, RenderStats{}, 10);
    struct Case {
        double percentile;
        double expectedMs;
    } cases[] = {{50, 50}, {99, 99}, {100, 100}, {0, 1}, {150, 100}};
    for (const Case& c : cases) EXPECT_NEAR(stats.PercentileMs(c.percentile), c.expectedMs, 1e-9) << c.percentile;
    stats.Record(0.5, RenderStats{12, 3, 40, 0, 2}, 11);
    EXPECT_NEAR(stats.PercentileMs(100), 500.0, 1e-9);
    // The last three frames: 99, 100 and 500 ms.
    EXPECT_NEAR(stats.PercentileMs(50, 3), 100.0, 1e-9);
    EXPECT_EQ(stats.frames(), 101u);
    EXPECT_EQ(stats.last().drawCalls, 12);
    EXPECT_EQ(stats.objects(), 11u);
    EXPECT_NE(stats.Summary().find("frame time p99 100.00 ms"), std::string::npos) << stats.Summary();
}

}  // namespace
