/*
 * Counts timeBetween down in Update and, once it is at zero or below, instantiates a random entry
 * at a random place until amount is used up; each spawn draws the next pause.
 */
#include "game/enemies/SimpleSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_COMPONENT(SimpleSpawner) {
    r.field("ObjectToSpawn", &SimpleSpawner::ObjectToSpawn);
    r.field("SpawnPositions", &SimpleSpawner::SpawnPositions);
    r.field("amount", &SimpleSpawner::amount);
    r.field("minStartTime", &SimpleSpawner::minStartTime);
    r.field("maxStartTime", &SimpleSpawner::maxStartTime);
    r.field("timeBetween", &SimpleSpawner::timeBetween);
}

void SimpleSpawner::Update() {
    if (timeBetween <= 0.0f && amount > 0) {
        const int kinds = static_cast<int>(ObjectToSpawn.size());
        const int places = static_cast<int>(SpawnPositions.size());
        const int kind = engine::Random::Range(0, kinds);
        const int place = engine::Random::Range(0, places);
        // The empty test comes first so that the drawn index is not used on an empty list.
        // Returning leaves timeBetween and amount alone, so the next frame draws again and a null
        // entry costs no spawn.
        if (kinds == 0 || !ObjectToSpawn[kind]) {
            ReportMissing(*this, "ObjectToSpawn");
            return;
        }
        if (places == 0 || !SpawnPositions[place]) {
            ReportMissing(*this, "SpawnPositions");
            return;
        }
        engine::Instantiate(*ObjectToSpawn[kind], SpawnPositions[place]->position(),
                            transform().rotation());
        // With timeBetween starting at 0 the first spawn comes on the first Update; the drawn
        // pauses only separate the later ones.
        timeBetween = engine::Random::Range(minStartTime, maxStartTime);
        amount -= 1;
    } else {
        timeBetween -= engine::Time::deltaTime();
    }
}

}  // namespace game
