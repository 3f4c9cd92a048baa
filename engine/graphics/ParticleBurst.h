// A short-lived burst of camera-facing sprites: muzzle flashes, impacts, explosions, smoke.
// Every sprite's path follows from the burst's seed and age, so a burst looks the same on
// every run and the renderer only asks where the sprites are now.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class ParticleBurst : public Component {
public:
    int count = 8;
    float lifetime = 0.5f;  // seconds of game time
    float startSize = 0.3f;
    float endSize = 1.0f;
    Color startColor{1.0f, 0.8f, 0.3f, 1.0f};
    Color endColor{0.3f, 0.3f, 0.3f, 0.0f};
    float speed = 2.0f;           // metres per second outwards
    float spread = 1.0f;          // 0: all along the object's forward axis, 1: every direction
    float gravity = 0.0f;         // metres per second squared, downwards (negative rises)
    bool additive = false;        // glows (flashes, fire) rather than covers (smoke)
    bool destroyWhenDone = true;  // removes its object once the last sprite fades
    int seed = 0;

    struct Sprite {
        Vector3 position;
        float size;
        Color color;
        bool additive;
    };

    // An object with a burst of one of the kinds "MuzzleFlash", "Impact", "Explosion",
    // "Smoke" at a place, facing `direction`; null (and an error line) for another kind.
    static GameObject* Spawn(std::string_view kind, const Vector3& position,
                             const Vector3& direction = math::kUp);
    // Sets the fields to one of the kinds above; false for an unknown kind.
    bool ApplyPreset(std::string_view kind);
    // Starts the burst again from age 0.
    void Play();

    float age() const { return mAge; }
    bool finished() const { return mAge >= lifetime; }
    // Where the sprites are at the current age (appended to `out`).
    void CollectSprites(std::vector<Sprite>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float mAge = 0.0f;
    bool mDestroyQueued = false;
};

}  // namespace engine
