// A track spline: the curve through the control points that are its child objects, in child
// order, built once the scene has started. Distances are world units from the first point.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/spline/SplineCurve.h"

namespace spline {

class SplineControlPoint;

class Spline : public engine::Component {
public:
    // Editor: the last point joins back to the first.
    bool Closed = false;

    void Start() override;

    // Builds the curve from the control points' current world positions.
    void Refresh();
    // False until the curve has been built.
    bool isInitialized() const { return mInitialized; }
    // Differs between any two builds of any splines' curves: an unchanged value is the same curve.
    uint64_t curveVersion() const { return mCurveVersion; }

    float length() const { return mCurve.length(); }
    const SplineCurve& curve() const { return mCurve; }
    engine::Vector3 PointAt(float distance) const { return mCurve.PointAt(distance); }
    engine::Vector3 TangentAt(float distance) const { return mCurve.TangentAt(distance); }
    // World-space points and tangents every `spacing` units (track ribbons, sleepers, tests).
    std::vector<SplineSample> Sample(float spacing) const { return mCurve.Sample(spacing); }

    int controlPointCount() const { return static_cast<int>(mControlPoints.size()); }
    SplineControlPoint* ControlPoint(int index) const;
    // Index of a control point of this spline, or -1.
    int IndexOf(const SplineControlPoint* point) const;
    float DistanceOf(int index) const { return mCurve.DistanceOfControlPoint(index); }
    float RelativePositionOf(int index) const { return mCurve.ToRelative(DistanceOf(index)); }
    float ToRelative(float distance) const { return mCurve.ToRelative(distance); }
    float ToDistance(float relative) const { return mCurve.ToDistance(relative); }

private:
    bool mInitialized = false;
    uint64_t mCurveVersion = 0;
    SplineCurve mCurve;
    std::vector<engine::Ref<SplineControlPoint>> mControlPoints;
};

}  // namespace spline
