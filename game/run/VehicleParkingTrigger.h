// A diagnostic zone: logs the tag of whatever enters it, and flags the ends of a parked vehicle.
#pragma once

#include "engine/core/Component.h"

namespace game {

class VehicleParkingTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
