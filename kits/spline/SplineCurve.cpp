/*
 * Builds a smooth curve through points and answers queries by distance travelled along it. The
 * constructor drops repeated points, fits a cubic to each segment, then walks the cubics to fill a
 * table of cumulative distance. A query brings its distance into range, finds the table entry,
 * turns that into a segment and local parameter, and evaluates the cubic. The table is filled only
 * when there is a segment, so queries test for an empty curve before they search.
 */
#include "kits/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace spline {

using engine::Vector3;

namespace {

// Arc-length table density: one entry per this many world units of chord, at least 8.
constexpr float kTableSpacing = 0.5f;
constexpr int kMinimumSteps = 8;
constexpr int kMaximumSteps = 512;

// Knot interval of the centripetal parameterisation; never zero so that repeated points
// do not divide by zero.
float KnotStep(const Vector3& a, const Vector3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

}  // namespace

SplineCurve::SplineCurve(std::vector<Vector3> points, bool closed) : mClosed(closed) {
    // Consecutive duplicates make degenerate segments; drop them.
    for (const Vector3& p : points) {
        if (mPoints.empty() || glm::length(p - mPoints.back()) > 1e-5f) mPoints.push_back(p);
    }
    // A closed curve may arrive with its first point repeated at the end; the closing segment
    // already returns there.
    if (mClosed && mPoints.size() > 2 && glm::length(mPoints.front() - mPoints.back()) <= 1e-5f) {
        mPoints.pop_back();
    }
    if (mPoints.size() < 2) {
        mSegmentCount = 0;
        return;
    }
    mSegmentCount = static_cast<int>(mPoints.size()) - (mClosed ? 0 : 1);
    // The segment's curve is a cubic polynomial: four exact samples determine it.
    mCubics.resize(mSegmentCount);
    for (int s = 0; s < mSegmentCount; ++s) {
        Vector3 y0 = EvaluateExact(s, 0.0f), y1 = EvaluateExact(s, 1.0f / 3.0f);
        Vector3 y2 = EvaluateExact(s, 2.0f / 3.0f), y3 = EvaluateExact(s, 1.0f);
        Cubic& k = mCubics[s];
        k.a = y0;
        // The weights solve the cubic for samples at 0, 1/3, 2/3 and 1. Samples equal to those
        // parameters give b = (6 - 6 + 2) / 2 = 1 and c = d = 0, a straight line.
        k.b = (-11.0f * y0 + 18.0f * y1 - 9.0f * y2 + 2.0f * y3) * 0.5f;
        k.c = (18.0f * y0 - 45.0f * y1 + 36.0f * y2 - 9.0f * y3) * 0.5f;
        k.d = (-9.0f * y0 + 27.0f * y1 - 27.0f * y2 + 9.0f * y3) * 0.5f;
    }
    mSegmentFirstEntry.resize(mSegmentCount);
    mSegmentSteps.resize(mSegmentCount);
    float total = 0.0f;
    mTableDistance.push_back(0.0f);
    for (int s = 0; s < mSegmentCount; ++s) {
        float chord = glm::length(Point(s + 1) - Point(s));
        // A chord of 10 gives 20 steps, a chord of 3 is raised from 6 to 8, and one beyond 256
        // stops at 512.
        int steps = std::clamp(static_cast<int>(std::ceil(chord / kTableSpacing)), kMinimumSteps,
                               kMaximumSteps);
        // A segment starts on the entry where the one before it ended: two segments of 8 steps
        // make 17 distances, with starts at 0 and 8, and 16 intervals in mEntrySegment.
        mSegmentFirstEntry[s] = static_cast<int>(mTableDistance.size()) - 1;
        mSegmentSteps[s] = steps;
        Vector3 previous = Evaluate(s, 0.0f);
        for (int i = 1; i <= steps; ++i) {
            Vector3 next = Evaluate(s, static_cast<float>(i) / steps);
            total += glm::length(next - previous);
            // The negated comparison also clears the flag when the total is NaN.
            if (!(mTableDistance.back() <= total)) mTableAscends = false;
            mTableDistance.push_back(total);
            mEntrySegment.push_back(s);
            previous = next;
        }
    }
    mLength = total;
}

const Vector3& SplineCurve::Point(int index) const {
    int n = static_cast<int>(mPoints.size());
    // A C++ remainder keeps its sign, hence the second wrap: with four points, -1 becomes 3 and 4
    // becomes 0.
    if (mClosed) return mPoints[((index % n) + n) % n];
    return mPoints[std::clamp(index, 0, n - 1)];
}

float SplineCurve::DistanceOfControlPoint(int index) const {
    if (empty() || index <= 0) return 0.0f;
    if (index >= mSegmentCount) return mClosed ? 0.0f : mLength;
    return mTableDistance[mSegmentFirstEntry[index]];
}

float SplineCurve::Normalize(float distance) const {
    if (mLength <= 0.0f) return 0.0f;
    if (!mClosed) return std::clamp(distance, 0.0f, mLength);
    // On a closed curve of length 10, -3 becomes 7 and 10 becomes 0.
    float wrapped = std::fmod(distance, mLength);
    return wrapped < 0.0f ? wrapped + mLength : wrapped;
}

void SplineCurve::Locate(float distance, int& segment, float& u, int* hint) const {
    distance = Normalize(distance);
    const int last = static_cast<int>(mTableDistance.size()) - 2;
    int entry = -1;
    if (hint && *hint >= 0 && *hint <= last) {
        // Walk a few entries from the hint; far jumps fall back to the search.
        int e = *hint;
        // Four rounds allow three moves and the check that accepts the entry.
        for (int steps = 0; steps < 4 && e >= 0 && e <= last; ++steps) {
            if (distance < mTableDistance[e]) --e;
            else if (distance >= mTableDistance[e + 1] && e < last) ++e;
            else {
                entry = e;
                break;
            }
        }
    }
    if (entry < 0) {
        auto it = std::upper_bound(mTableDistance.begin(), mTableDistance.end(), distance);
        entry = std::clamp(static_cast<int>(it - mTableDistance.begin()) - 1, 0, last);
    }
    if (hint) *hint = entry;
    segment = mEntrySegment[entry];
    // Entry 10 in a segment that starts at 8 and has 8 steps, halfway to the next entry, gives u =
    // (2 + 0.5) / 8 = 0.3125.
    int local = entry - mSegmentFirstEntry[segment];
    float d0 = mTableDistance[entry];
    float d1 = mTableDistance[entry + 1];
    float fraction = d1 > d0 ? (distance - d0) / (d1 - d0) : 0.0f;
    u = std::clamp((local + fraction) / mSegmentSteps[segment], 0.0f, 1.0f);
}

Vector3 SplineCurve::Evaluate(int s, float u) const {
    const Cubic& k = mCubics[s];
    return k.a + u * (k.b + u * (k.c + u * k.d));
}

// Barry-Goldman form of the centripetal Catmull-Rom segment between points s and s + 1.
// Open ends continue with mirrored phantom points so the curve starts and ends on its points.
Vector3 SplineCurve::EvaluateExact(int s, float u) const {
    // Reads only the points and the closed flag, so the constructor can call it before the cubics
    // exist.
    int n = static_cast<int>(mPoints.size());
    Vector3 p1 = Point(s), p2 = Point(s + 1);
    Vector3 p0 = (!mClosed && s == 0) ? p1 * 2.0f - p2 : Point(s - 1);
    Vector3 p3 = (!mClosed && s + 1 >= n - 1) ? p2 * 2.0f - p1 : Point(s + 2);
    float t0 = 0.0f;
    float t1 = t0 + KnotStep(p0, p1);
    float t2 = t1 + KnotStep(p1, p2);
    float t3 = t2 + KnotStep(p2, p3);
    // A u of 0 or 1 lands on knot t1 or t2, where the blends reduce to p1 or p2.
    float t = t1 + (t2 - t1) * u;
    Vector3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    Vector3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    Vector3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    Vector3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    Vector3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

Vector3 SplineCurve::Derivative(int s, float u) const {
    const Cubic& k = mCubics[s];
    Vector3 d = k.b + u * (2.0f * k.c + u * 3.0f * k.d);
    float m = glm::length(d);
    // A vanishing derivative has no direction to normalise, so the segment's chord gives it
    // instead.
    if (m > 1e-7f) return d / m;
    return engine::math::Normalized(Point(s + 1) - Point(s));
}

Vector3 SplineCurve::PointAt(float distance) const {
    if (mPoints.empty()) return Vector3(0.0f);
    if (empty()) return mPoints.front();
    int s;
    float u;
    Locate(distance, s, u);
    return Evaluate(s, u);
}

Vector3 SplineCurve::TangentAt(float distance) const {
    if (empty()) return engine::math::kForward;
    int s;
    float u;
    Locate(distance, s, u);
    return Derivative(s, u);
}

SplineSample SplineCurve::SampleAt(float distance) const {
    int hint = -1;
    return SampleAt(distance, hint);
}

SplineSample SplineCurve::SampleAt(float distance, int& hint) const {
    SplineSample sample;
    sample.distance = Normalize(distance);
    if (empty()) {
        sample.position = PointAt(0.0f);
        return sample;
    }
    int s;
    float u;
    Locate(distance, s, u, &hint);
    sample.position = Evaluate(s, u);
    sample.tangent = Derivative(s, u);
    return sample;
}

std::vector<SplineSample> SplineCurve::Sample(float spacing) const {
    std::vector<SplineSample> samples;
    if (empty()) return samples;
    spacing = std::max(spacing, 0.01f);
    // Length 10 at spacing 4 gives 0, 4 and 8, then the end at 10; at length 8 the loop already
    // reaches the end, and the remainder test avoids a duplicate.
    int count = static_cast<int>(std::floor(mLength / spacing));
    samples.reserve(count + 2);
    for (int i = 0; i <= count; ++i) samples.push_back(SampleAt(i * spacing));
    if (mLength - count * spacing > 1e-4f) samples.push_back(SampleAt(mLength));
    return samples;
}

}  // namespace spline
