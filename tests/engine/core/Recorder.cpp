/*
 * Counts updates and, if spawnOnUpdate is set before the first, creates one more object with a
 * Recorder during it; setting it later spawns nothing.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace core_testing {

std::vector<std::string> gEvents;

void Recorder::Update() {
    ++updates;
    if (spawnOnUpdate && updates == 1) {
        spawnOnUpdate = false;
        spawned = gameObject().world().CreateGameObject("Spawned")->AddComponent<Recorder>();
    }
}

IRONWAY_COMPONENT(Recorder) { r.method("Ping", &Recorder::Ping); }

}  // namespace core_testing
