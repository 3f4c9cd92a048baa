// A train on its spline: its speed and start position, the layout of its cars one behind the
// other, and the per-frame correction that keeps the cars at their spacing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/Routine.h"

namespace spline {
class Spline;
}

namespace game {

class TrainCarManager;

class TrainManager : public engine::Component {
public:
    engine::Ref<spline::Spline> Spline;
    // Signed speed of every controller of every car; negative runs backwards.
    float Speed = 0.0f;
    // False: every setup puts the cars back at Position; true: setup leaves them where they are.
    bool NotChangePos = false;
    // Distance along the spline of the front end of the first car.
    float Position = 0.0f;
    float CarSize = 10.0f;
    float AxisDistance = 8.0f;
    float CarGap = 1.0f;
    // Spacing error at which a car or an axle is corrected.
    float Limit = 0.2f;
    // Front first; filled by setup.
    std::vector<engine::Ref<TrainCarManager>> Cars;

    void Awake() override;
    void Start() override;
    // Lays the cars out and hands them the spline and the speed.
    void setup();
    // Waits until the spline is ready, then sets up once.
    engine::Routine StartRoutine();
    // Runs the start routine again (the run controller and the track's zones do).
    void RunStartRoutine();

    // The spacing correction, after the frame's other updates.
    void LateUpdate() override;

private:
    // The cars last found under the train, and when.
    std::vector<engine::Ref<TrainCarManager>> mFoundCars;
    engine::HierarchyStamp mCarsStamp;
};

}  // namespace game
