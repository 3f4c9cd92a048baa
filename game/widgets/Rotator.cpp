/*
 * Turns the object a little each frame, scaled by frame time so the speed does not depend on the
 * frame rate.
 */
#include "game/widgets/Rotator.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

IRONWAY_COMPONENT(Rotator) {
    r.field("degreesPerSecond", &Rotator::degreesPerSecond);
    r.field("worldSpace", &Rotator::worldSpace);
    r.method("Reverse", &Rotator::Reverse);
}

void Rotator::Update() {
    // At 90 degrees per second, a 0.02 s frame turns 1.8 degrees.
    transform().Rotate(degreesPerSecond * engine::Time::deltaTime(),
                       worldSpace ? engine::Space::World : engine::Space::Self);
}

void Rotator::Reverse() { degreesPerSecond = -degreesPerSecond; }

}  // namespace game
