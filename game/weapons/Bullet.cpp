/*
 * Tilts the tracer once in Awake and then moves it every frame by the camera's forward vector.
 * Because that vector is applied in the tracer's own axes, its rotation, tilt included, bends the
 * path away from the view direction.
 */
#include "game/weapons/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/run/FoundByName.h"

namespace game {

IRONWAY_COMPONENT(Bullet) {
    r.field("cam", &Bullet::cam);
    r.field("speed", &Bullet::speed);
    r.field("spread", &Bullet::spread);
}

void Bullet::Awake() {
    static FoundByName cameras("fps cam");
    engine::GameObject* camera = cameras.Get();
    cam = camera ? &camera->transform() : nullptr;
    // Each axis gets its own draw: a spread of 2 gives three independent angles between -2 and 2.
    const float a = engine::Random::Range(-spread, spread);
    const float b = engine::Random::Range(-spread, spread);
    const float c = engine::Random::Range(-spread, spread);
    transform().Rotate({a, b, c}, engine::Space::Self);
}

void Bullet::Update() {
    if (!cam) return;
    // The camera's forward, read again every frame, applied along the tracer's own axes.
    transform().Translate(cam->forward() * speed * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace game
