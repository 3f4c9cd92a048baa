// A steady plume of smoke from a chimney: puffs leave the object upwards, drift, grow and
// fade, and stay where they were let go, so a running train draws a trail of smoke behind
// it. Puffs come faster as the chimney moves faster. The renderer draws the puffs as the
// particle bursts' sprites.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/ParticleBurst.h"

namespace engine {

class SmokePlume : public Component {
public:
    float puffsPerSecond = 3.0f;  // standing still
    float puffsPerMetre = 0.35f;  // added for every metre the chimney travels
    float lifetime = 4.0f;
    float riseSpeed = 2.5f;
    float startSize = 0.9f;
    float endSize = 5.0f;
    Color startColor{0.32f, 0.32f, 0.34f, 0.75f};
    Color endColor{0.75f, 0.75f, 0.78f, 0.0f};
    int maxPuffs = 64;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void CollectSprites(std::vector<ParticleBurst::Sprite>& out) const;
    size_t puffCount() const { return mPuffs.size(); }

private:
    struct Puff {
        Vector3 position, velocity;
        float age;
        uint32_t seed;
    };
    std::vector<Puff> mPuffs;
    Vector3 mLast{0.0f};
    bool mHasLast = false;
    float mOwed = 0.0f;  // puffs due but not yet let go
    uint32_t mNext = 1;
};

}  // namespace engine
