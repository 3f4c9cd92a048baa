/*
 * Spawns once at the start, then watches TempEnemy each frame and schedules a delayed Spawn when
 * it reads as unset. IsNotEnemy marks the wait, so one loss leads to one respawn.
 */
#include "game/enemies/EnemySpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_COMPONENT(EnemySpawn) {
    r.field("EnemyToSpawn", &EnemySpawn::EnemyToSpawn);
    r.field("TempEnemy", &EnemySpawn::TempEnemy);
    r.field("IsNotEnemy", &EnemySpawn::IsNotEnemy);
    r.method("Spawn", &EnemySpawn::Spawn);
}

void EnemySpawn::Start() {
    SpawnOne();
}

void EnemySpawn::Update() {
    if (!TempEnemy && !IsNotEnemy) {
        // Without this flag, every frame of the wait would schedule another Spawn.
        IsNotEnemy = true;
        Invoke("Spawn", kRespawnDelay);
    }
}

void EnemySpawn::Spawn() {
    SpawnOne();
    // Cleared even if nothing was spawned; Update then finds TempEnemy still unset and tries again
    // after another delay.
    IsNotEnemy = false;
}

void EnemySpawn::SpawnOne() {
    const int count = static_cast<int>(EnemyToSpawn.size());
    const int pick = engine::Random::Range(0, count);
    if (count == 0 || !EnemyToSpawn[pick]) {
        ReportMissing(*this, "EnemyToSpawn");
        return;
    }
    TempEnemy = engine::Instantiate(*EnemyToSpawn[pick], transform().position(),
                                    transform().rotation(), &transform());
}

}  // namespace game
