/*
 * Awake looks up the muzzle, Start schedules the removal by method name, and Update moves a flash
 * to the muzzle in the meantime.
 */
#include "game/run/Destroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/run/FoundByName.h"

namespace game {

IRONWAY_COMPONENT(Destroy) {
    r.field("attackPos", &Destroy::attackPos);
    r.field("IsPlayerFlash", &Destroy::IsPlayerFlash);
    r.method("Destroyy", &Destroy::Destroyy);
}

namespace {
constexpr float kLifetime = 1.0f;
}

void Destroy::Awake() {
    // Static, so all effects share one cached lookup instead of each searching the scene.
    static FoundByName muzzles("AttackPointtt");
    engine::GameObject* muzzle = muzzles.Get();
    attackPos = muzzle ? &muzzle->transform() : nullptr;
}

void Destroy::Start() {
    Invoke("Destroyy", kLifetime);
}

void Destroy::Update() {
    if (IsPlayerFlash && attackPos) transform().SetPosition(attackPos->position());
}

void Destroy::Destroyy() {
    world().Destroy(&gameObject());
}

}  // namespace game
