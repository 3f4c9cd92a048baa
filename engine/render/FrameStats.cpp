// Frame times and what each frame drew.
#include "engine/render/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Percentiles need every single time, so each is kept for the whole session, while the averages
// need only running sums. Adding one entry and one term to each sum per call lets the averages
// divide by mTimes.size().
void FrameStats::Record(double frameSeconds, const RenderStats& drawn, size_t objects) {
    mTimes.push_back(frameSeconds);
    mLast = drawn;
    mObjects = objects;
    mDrawCallSum += drawn.drawCalls;
    mPrepareSum += drawn.prepareMs;
}

// Sorts a copy of the newest `count` times, so mTimes keeps its recording order and later windows
// still cut the right frames. A window longer than the history takes what there is.
double FrameStats::PercentileMs(double percentile, size_t window) const {
    if (mTimes.empty()) return 0.0;
    size_t count = window == 0 ? mTimes.size() : std::min(window, mTimes.size());
    std::vector<double> sorted(mTimes.end() - static_cast<std::ptrdiff_t>(count), mTimes.end());
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least `percentile` percent of frames do not exceed.
    double rank = std::ceil(std::clamp(percentile, 0.0, 100.0) / 100.0 * sorted.size());
    // Turns the 1-based rank into an index. With 240 frames, percentile 99 gives ceil(237.6) =
    // 238, index 237, the third slowest; percentile 0 gives rank 0, which must not go below index
    // 0.
    size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
}

double FrameStats::averageDrawCalls() const {
    return mTimes.empty() ? 0.0 : mDrawCallSum / static_cast<double>(mTimes.size());
}

double FrameStats::averagePrepareMs() const {
    return mTimes.empty() ? 0.0 : mPrepareSum / static_cast<double>(mTimes.size());
}

std::vector<std::string> FrameStats::OverlayLines() const {
    // Only the percentiles are windowed, so an old stall drops out of them; the counts come from
    // the last frame alone.
    constexpr size_t kWindow = 240;
    return {
        fmt::format("frame p50 {:.2f} ms  p99 {:.2f} ms", PercentileMs(50, kWindow),
                    PercentileMs(99, kWindow)),
        fmt::format("draw calls {}  meshes {}  triangles {}", mLast.drawCalls, mLast.meshes,
                    mLast.triangles),
        fmt::format("objects {}  sprites {}  widgets {}", mObjects, mLast.sprites, mLast.widgets)};
}

std::string FrameStats::Summary() const {
    return fmt::format(
        "frames {}\nframe time p50 {:.2f} ms\nframe time p99 {:.2f} ms\ndraw calls {} (average "
        "{:.1f})\nobjects {}\nrenderer preparation {:.3f} ms (average)\ntriangles {} (last "
        "frame)\n",
        frames(), PercentileMs(50), PercentileMs(99), mLast.drawCalls, averageDrawCalls(), mObjects,
        averagePrepareMs(), mLast.triangles);
}

}  // namespace engine
