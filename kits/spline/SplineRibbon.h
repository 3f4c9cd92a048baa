// Lays the drawn track (ballast, sleepers, rails) along a spline once it is built, sampling
// its points and tangents at an even spacing into the engine's track ribbon on this object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spline {

class Spline;

class SplineRibbon : public engine::Component {
public:
    // Editor: the spline to lay the track along (this object's own spline when unset).
    engine::Ref<spline::Spline> Spline;
    // Editor: distance between samples, in world units.
    float Spacing = 2.0f;

    void Start() override;
    void Update() override;
    // Builds the ribbon now if the spline is ready; true once built.
    bool Build();

private:
    bool mBuilt = false;
};

}  // namespace spline
