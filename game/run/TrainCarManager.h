// One car of the player's train (or of another train): drives the spline controllers of its
// body and its two axles, and keeps the axles at their distance around the body.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace spline {
class Spline;
class SplineController;
struct SplineMoveEvent;
}  // namespace spline

namespace game {

class TrainManager;

class TrainCarManager : public engine::Component {
public:
    engine::Ref<spline::SplineController> Waggon;
    engine::Ref<spline::SplineController> FrontAxis;
    engine::Ref<spline::SplineController> BackAxis;
    // The train this car belongs to; found by setup.
    engine::Ref<TrainManager> mTrain;

    // Distance of the car body along its spline.
    float Position() const;
    // Moves body and axles there (the axles half the train's axle distance either side).
    void SetPosition(float value);

    void setPos(spline::SplineController* controller, float pos);
    void setup();
    void setController(spline::SplineController* controller, spline::Spline* spline, float speed);
    // At a junction point, takes the connection's first branch.
    void OnCPReached(spline::SplineMoveEvent& e);

    // The axle correction, after the frame's other updates.
    void LateUpdate() override;

private:
    // The train last found above this car, and when.
    engine::Ref<TrainManager> mFoundTrain;
    engine::HierarchyStamp mTrainStamp;
    // Per controller slot (body, front, back): the controller whose events already have this
    // car's handlers, and the versions of its two handler lists right after they were added.
    struct Handled {
        const spline::SplineController* controller = nullptr;
        uint64_t controlPoints = 0;
        uint64_t ends = 0;
    };
    Handled mHandled[3];
};

}  // namespace game
