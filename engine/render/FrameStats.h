// Frame times and what each frame drew, for the F3 overlay and the --stats summary.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace engine {

class FrameStats {
public:
    void Record(double frameSeconds, const RenderStats& drawn, size_t objects);
    // Percentile (0..100) of the frame times in milliseconds, over every recorded frame or
    // the last `window` ones; 0 with no frames.
    double PercentileMs(double percentile, size_t window = 0) const;
    size_t frames() const { return mTimes.size(); }
    const RenderStats& last() const { return mLast; }
    size_t objects() const { return mObjects; }
    double averageDrawCalls() const;
    double averagePrepareMs() const;

    // The overlay's lines (last 240 frames) and the exit summary (every frame).
    std::vector<std::string> OverlayLines() const;
    std::string Summary() const;

private:
    std::vector<double> mTimes;  // seconds
    RenderStats mLast;
    size_t mObjects = 0;
    double mDrawCallSum = 0.0;
    double mPrepareSum = 0.0;
};

}  // namespace engine
