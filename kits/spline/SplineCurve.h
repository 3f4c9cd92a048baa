// The geometry of a track spline: a centripetal Catmull-Rom curve through control points,
// parameterised by arc length (distance in world units from the first point).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace spline {

// A point of the curve and its unit tangent (the curve's forward direction there).
struct SplineSample {
    float distance = 0.0f;
    engine::Vector3 position{0.0f};
    engine::Vector3 tangent{0.0f, 0.0f, 1.0f};
};

class SplineCurve {
public:
    SplineCurve() = default;
    // Fewer than two distinct points make an empty curve of length 0.
    SplineCurve(std::vector<engine::Vector3> points, bool closed);

    bool empty() const { return mSegmentCount == 0; }
    bool closed() const { return mClosed; }
    float length() const { return mLength; }
    int controlPointCount() const { return static_cast<int>(mPoints.size()); }
    // Distance of control point `index` from the start; a closed curve's first point is 0.
    float DistanceOfControlPoint(int index) const;
    // Whether those distances never fall over indices 0..count-1 (false only for a closed
    // curve asked past its points, or a table spoilt by non-numbers).
    bool ControlDistancesAscend(int count) const {
        return mTableAscends && (!mClosed || count <= mSegmentCount);
    }

    // Distances outside 0..length are clamped (open) or wrapped (closed).
    engine::Vector3 PointAt(float distance) const;
    engine::Vector3 TangentAt(float distance) const;
    SplineSample SampleAt(float distance) const;
    // The same, starting the search at `hint` (a table entry kept by the caller between
    // calls, so that a controller moving along finds its place in a step or two).
    SplineSample SampleAt(float distance, int& hint) const;
    // Points every `spacing` world units from the start, the end always included.
    std::vector<SplineSample> Sample(float spacing) const;

    float ToRelative(float distance) const { return mLength > 0.0f ? distance / mLength : 0.0f; }
    float ToDistance(float relative) const { return relative * mLength; }
    // Keeps a distance on the curve: clamped on an open curve, wrapped on a closed one.
    float Normalize(float distance) const;

private:
    // Segment index and local parameter 0..1 of the point at `distance`.
    void Locate(float distance, int& segment, float& u, int* hint = nullptr) const;
    // The exact Barry-Goldman evaluation, used once per segment to find its cubic.
    engine::Vector3 EvaluateExact(int segment, float u) const;
    engine::Vector3 Evaluate(int segment, float u) const;
    engine::Vector3 Derivative(int segment, float u) const;
    const engine::Vector3& Point(int index) const;

    // Each segment is a cubic in its parameter: a + b u + c u^2 + d u^3.
    struct Cubic {
        engine::Vector3 a, b, c, d;
    };
    std::vector<Cubic> mCubics;

    std::vector<engine::Vector3> mPoints;
    bool mClosed = false;
    int mSegmentCount = 0;
    float mLength = 0.0f;
    // Arc-length table: cumulative distance at evenly spaced parameters of each segment.
    std::vector<float> mTableDistance;
    std::vector<int> mSegmentFirstEntry;  // index into the table where each segment starts
    std::vector<int> mSegmentSteps;
    std::vector<int> mEntrySegment;  // the segment of each table entry
    bool mTableAscends = true;
};

}  // namespace spline
