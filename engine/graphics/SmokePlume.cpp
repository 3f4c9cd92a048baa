// A steady plume of smoke from a chimney.
#include "engine/graphics/SmokePlume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

// Simulates puffs of smoke in world space and hands them over as sprites. While enabled, the plume
// is listed with SceneGraphics. LateUpdate ages and moves the living puffs, drops the expired
// ones, then releases new ones from a running debt fed by time and distance travelled.
// CollectSprites changes nothing: it derives colour and size from a puff's age and seed.
IRONWAY_COMPONENT(SmokePlume) {
    r.field("puffsPerSecond", &SmokePlume::puffsPerSecond);
    r.field("puffsPerMetre", &SmokePlume::puffsPerMetre);
    r.field("lifetime", &SmokePlume::lifetime);
    r.field("riseSpeed", &SmokePlume::riseSpeed);
    r.field("startSize", &SmokePlume::startSize);
    r.field("endSize", &SmokePlume::endSize);
    r.field("startColor", &SmokePlume::startColor);
    r.field("endColor", &SmokePlume::endColor);
    r.field("maxPuffs", &SmokePlume::maxPuffs);
}

namespace {

// 0..1 from a puff's seed: its own drift, so the plume looks the same on every run.
float Hash01(uint32_t seed, uint32_t salt) {
    uint32_t h = seed * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

void SmokePlume::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->plumes.Add(this);
    // Forgets the old position, so ground covered while disabled does not count as travel.
    mHasLast = false;
}

void SmokePlume::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->plumes.Remove(this);
}

void SmokePlume::LateUpdate() {
    float dt = Time::deltaTime();
    Vector3 here = transform().position();
    float travelled = mHasLast ? math::Distance(here, mLast) : 0.0f;
    if (travelled > 20.0f) travelled = 0.0f;  // a jump, not a run
    mLast = here;
    mHasLast = true;
    for (Puff& p : mPuffs) {
        p.age += dt;
        p.position += p.velocity * dt;
        // The max stops a long frame, over about 1.67 seconds, from turning the velocity round.
        p.velocity *= std::max(0.0f, 1.0f - 0.6f * dt);  // the air slows it
    }
    mPuffs.erase(std::remove_if(mPuffs.begin(), mPuffs.end(),
                                [&](const Puff& p) { return p.age >= lifetime; }),
                 mPuffs.end());
    // Fractions carry over between frames. At the default 3 puffs a second and 60 frames a second,
    // a resting chimney owes 0.05 a frame and lets one go about every 20 frames.
    mOwed += puffsPerSecond * dt + puffsPerMetre * travelled;
    Vector3 up = transform().up();
    while (mOwed >= 1.0f) {
        mOwed -= 1.0f;
        // A puff due while the plume is full is dropped, its debt already paid, so no backlog
        // bursts out later.
        if (static_cast<int>(mPuffs.size()) >= maxPuffs) continue;
        uint32_t s = mNext++;
        Vector3 drift((Hash01(s, 1) - 0.5f) * 0.8f, 0.0f, (Hash01(s, 2) - 0.5f) * 0.8f);
        // Hashing varies the rise between 80% and 120% of riseSpeed: 2 to 3 at the default 2.5.
        mPuffs.push_back({here, up * (riseSpeed * (0.8f + 0.4f * Hash01(s, 3))) + drift, 0.0f, s});
    }
}

void SmokePlume::CollectSprites(std::vector<ParticleBurst::Sprite>& out) const {
    for (const Puff& p : mPuffs) {
        float t = lifetime > 0.0f ? math::Clamp01(p.age / lifetime) : 1.0f;
        Color c = startColor + (endColor - startColor) * t;
        // Fades in over the first tenth, so puffs do not pop out of the chimney.
        c.w *= math::Clamp01(t * 10.0f);
        // The square root makes growth fast at first: a quarter through its life a puff has done
        // half its growing. Hashing the seed keeps its size factor the same in all frames.
        float size =
            (startSize + (endSize - startSize) * std::sqrt(t)) * (0.8f + 0.4f * Hash01(p.seed, 4));
        out.push_back({p.position, size, c, false});
    }
}

}  // namespace engine
