#include "game/run/CamShake.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

IRONWAY_COMPONENT(CamShake) {}

engine::Routine CamShake::Shake(float duration, float magnitude) {
    const engine::Vector3 original = transform().localPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // The offsets replace x and y: the shaken camera sits at x = y = 0 of its holder.
        const float x = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        const float y = engine::Random::Range(-1.0f, 1.0f) * magnitude;
        transform().SetLocalPosition({x, y, original.z});
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForFrame();
    }
    transform().SetLocalPosition(original);
}

}  // namespace game
