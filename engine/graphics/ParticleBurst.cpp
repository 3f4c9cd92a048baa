// A short-lived burst of camera-facing sprites.
#include "engine/graphics/ParticleBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

// Draws a burst as a pure function of its age: Update only adds the frame's time to mAge, and
// CollectSprites works out each sprite's place, size and colour from seed, index and age. Nothing
// is stored per sprite. Spawn makes the object, aims it, applies a preset and sets the seed last.
// While enabled, the burst sits in the world's SceneGraphics particle list, and when its lifetime
// is over it destroys its own object if destroyWhenDone is set.
IRONWAY_COMPONENT(ParticleBurst) {
    r.field("count", &ParticleBurst::count);
    r.field("lifetime", &ParticleBurst::lifetime);
    r.field("startSize", &ParticleBurst::startSize);
    r.field("endSize", &ParticleBurst::endSize);
    r.field("startColor", &ParticleBurst::startColor);
    r.field("endColor", &ParticleBurst::endColor);
    r.field("speed", &ParticleBurst::speed);
    r.field("spread", &ParticleBurst::spread);
    r.field("gravity", &ParticleBurst::gravity);
    r.field("additive", &ParticleBurst::additive);
    r.field("destroyWhenDone", &ParticleBurst::destroyWhenDone);
    r.field("seed", &ParticleBurst::seed);
    r.method("Play", &ParticleBurst::Play);
}

namespace {

// A small hash so each sprite gets its own fixed direction and pace.
float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca77u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly, and the largest, 0xffffff, divided by 2^24 stays below
    // 1, so the result lies in [0, 1).
    return (h & 0xffffffu) / static_cast<float>(0x1000000);
}

}  // namespace

// Writes only the look and motion fields; seed, destroyWhenDone and the age keep their values, and
// an unknown kind changes nothing.
bool ParticleBurst::ApplyPreset(std::string_view kind) {
    if (kind == "MuzzleFlash") {
        count = 4, lifetime = 0.08f, startSize = 0.25f, endSize = 0.45f;
        startColor = {1.0f, 0.9f, 0.5f, 1.0f}, endColor = {1.0f, 0.5f, 0.1f, 0.0f};
        speed = 1.5f, spread = 0.15f, gravity = 0.0f, additive = true;
    } else if (kind == "Impact") {
        count = 10, lifetime = 0.35f, startSize = 0.12f, endSize = 0.05f;
        startColor = {1.0f, 0.85f, 0.5f, 1.0f}, endColor = {0.5f, 0.4f, 0.3f, 0.0f};
        speed = 4.0f, spread = 0.6f, gravity = 9.0f, additive = true;
    } else if (kind == "Explosion") {
        count = 24, lifetime = 1.2f, startSize = 1.0f, endSize = 4.0f;
        startColor = {1.0f, 0.75f, 0.25f, 1.0f}, endColor = {0.25f, 0.2f, 0.2f, 0.0f};
        // Negative gravity lifts the sprites: at age 1.2 the fall term is 0.5 * -1 * 1.44 = -0.72,
        // which is subtracted and so raises them 0.72 m.
        speed = 6.0f, spread = 1.0f, gravity = -1.0f, additive = true;
    } else if (kind == "Smoke") {
        count = 12, lifetime = 3.0f, startSize = 0.6f, endSize = 3.0f;
        startColor = {0.45f, 0.45f, 0.45f, 0.7f}, endColor = {0.6f, 0.6f, 0.6f, 0.0f};
        speed = 0.6f, spread = 0.5f, gravity = -0.8f, additive = false;
    } else {
        return false;
    }
    return true;
}

GameObject* ParticleBurst::Spawn(std::string_view kind, const Vector3& position,
                                 const Vector3& direction) {
    World& world = World::current();
    GameObject* object = world.CreateGameObject(std::string(kind));
    object->transform().SetPosition(position);
    // A direction shorter than about 0.0001 has no usable heading, so the object keeps the facing
    // it was created with.
    if (math::SqrMagnitude(direction) > 1e-8f) object->transform().SetForward(direction);
    auto* burst = object->AddComponent<ParticleBurst>();
    if (!burst->ApplyPreset(kind)) {
        LogError("ParticleBurst: unknown kind \"" + std::string(kind) + "\"");
        // The object already exists when the kind proves unknown, so it is removed at once and no
        // empty object stays in the world.
        world.DestroyImmediate(object);
        return nullptr;
    }
    // The presets leave destroyWhenDone at its default of true, so the returned object removes
    // itself after its lifetime; callers should not count on the pointer beyond that.
    burst->seed = static_cast<int>(Time::frameCount());
    return object;
}

// The seed is kept, so a replay sends the sprites along the same paths relative to the object.
void ParticleBurst::Play() {
    mAge = 0.0f;
    mDestroyQueued = false;
}

void ParticleBurst::CollectSprites(std::vector<Sprite>& out) const {
    if (finished() || count <= 0) return;
    float t = lifetime > 0.0f ? mAge / lifetime : 1.0f;
    const Transform& tr = transform();
    Vector3 forward = tr.forward(), right = tr.right(), up = tr.up();
    Vector3 origin = tr.position();
    for (int i = 0; i < count; ++i) {
        // Seeds lie 977 apart here, so neighbouring seeds share no sprite number up to 977
        // sprites: seed 1 starts at 977, seed 2 at 1954. The unsigned casts make negative seeds
        // and overflow wrap in a defined way.
        uint32_t s = static_cast<uint32_t>(seed) * 977u + static_cast<uint32_t>(i);
        // A direction inside a cone around forward whose width grows with `spread`.
        float cosMax = 1.0f - 2.0f * math::Clamp01(spread);
        // Picking the cosine evenly between cosMax and 1 covers the cone's cap evenly. Spread 0.15
        // gives cosMax 0.7, a cone about 46 degrees off the axis; 0.5 gives a half sphere.
        float cosTheta = 1.0f - Hash01(s, 1) * (1.0f - cosMax);
        // Rounding could push the difference slightly below zero, and the root would then be NaN.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = Hash01(s, 2) * 2.0f * math::kPi;
        Vector3 dir = forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;
        // Between half and one and a half times the speed. The second argument of Hash01 separates
        // the traits (1 and 2 direction, 3 pace, 4 size), so a new trait needs a number of its
        // own.
        float pace = 0.5f + Hash01(s, 3);
        // Computed from the whole age rather than step by step, so the frame rate does not bend
        // the path. The origin is read now, so moving the object carries its sprites along.
        Vector3 p =
            origin + dir * (speed * pace * mAge) - math::kUp * (0.5f * gravity * mAge * mAge);
        Color c = startColor + (endColor - startColor) * t;
        float size = startSize + (endSize - startSize) * t;
        out.push_back({p, size * (0.75f + 0.5f * Hash01(s, 4)), c, additive});
    }
}

void ParticleBurst::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->particles.Add(this);
}

void ParticleBurst::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->particles.Remove(this);
}

void ParticleBurst::Update() {
    mAge += Time::deltaTime();
    // The flag keeps a finished burst from asking for destruction again if Update runs once more.
    if (finished() && destroyWhenDone && !mDestroyQueued) {
        mDestroyQueued = true;
        Destroy(&gameObject());
    }
}

}  // namespace engine
