/*
 * Turns evenly spaced samples of a spline into a track ribbon on the same object. Start tries at
 * once, Update retries until Build succeeds, and the component then disables itself.
 */
#include "kits/spline/SplineRibbon.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/TrackRibbon.h"
#include "kits/spline/Spline.h"

namespace spline {

IRONWAY_COMPONENT(SplineRibbon) {
    r.field("Spline", &SplineRibbon::Spline);
    r.field("Spacing", &SplineRibbon::Spacing);
    r.method("Build", &SplineRibbon::Build);
}

void SplineRibbon::Start() {
    if (!Spline) Spline = GetComponent<spline::Spline>();
    Build();
}

void SplineRibbon::Update() {
    // The spline may build after this component started; once drawn, nothing is left to do.
    if (!mBuilt) Build();
    else SetEnabled(false);
}

bool SplineRibbon::Build() {
    if (!Spline || !Spline->isInitialized()) return false;
    auto* ribbon = GetComponent<engine::TrackRibbon>();
    // An existing ribbon is reused, so building again does not add a second one.
    if (!ribbon) ribbon = gameObject().AddComponent<engine::TrackRibbon>();
    std::vector<engine::Vector3> points, tangents;
    const engine::Transform& t = transform();
    for (const SplineSample& s : Spline->Sample(Spacing)) {
        // The ribbon gets its points and tangents in this object's local space.
        points.push_back(t.InverseTransformPoint(s.position));
        tangents.push_back(t.InverseTransformDirection(s.tangent));
    }
    ribbon->Build(points, tangents);
    mBuilt = true;
    return true;
}

}  // namespace spline
