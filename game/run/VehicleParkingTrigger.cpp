/*
 * Logs the tag of each collider that enters, and logs TriggerBack and TriggerFront a second time
 * as errors.
 */
#include "game/run/VehicleParkingTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace game {

IRONWAY_COMPONENT(VehicleParkingTrigger) {}

void VehicleParkingTrigger::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    engine::Log(tag);
    if (tag == "TriggerBack" || tag == "TriggerFront") engine::LogError(tag);
}

}  // namespace game
