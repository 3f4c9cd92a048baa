// Joins control points of different splines at one place (a junction): each listed point
// learns its connection when the scene starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spline {

class SplineControlPoint;

class SplineConnection : public engine::Component {
public:
    // Editor: the joined points; for a junction, the branch to take comes first after the
    // point the train arrives on.
    std::vector<engine::Ref<SplineControlPoint>> ControlPoints;

    void Awake() override;
};

}  // namespace spline
