#include "game/run/Destroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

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
    engine::GameObject* muzzle = engine::GameObject::Find("AttackPointtt");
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
