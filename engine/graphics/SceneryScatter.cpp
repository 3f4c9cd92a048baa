// Scenery spread over the ground by a seeded rule.
#include "engine/graphics/SceneryScatter.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/graphics/TrackTerrain.h"
#include "engine/graphics/ValueNoise.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

// Lays out many copies of a few models by seeded chance and keeps them as one batch per model.
// LateUpdate waits for the terrain and calls Scatter when its build count changes; Scatter draws
// candidates, drops those outside patches or at the wrong distance from the track, and stores a
// matrix and bounds for the rest. Enabling and disabling put the component in the world's scatter
// list or take it out.
IRONWAY_COMPONENT(SceneryScatter) {
    r.field("terrain", &SceneryScatter::terrain);
    r.field("models", &SceneryScatter::models);
    r.field("count", &SceneryScatter::count);
    r.field("size", &SceneryScatter::size);
    r.field("clustering", &SceneryScatter::clustering);
    r.field("patchSize", &SceneryScatter::patchSize);
    r.field("minTrackDistance", &SceneryScatter::minTrackDistance);
    r.field("maxTrackDistance", &SceneryScatter::maxTrackDistance);
    r.field("minScale", &SceneryScatter::minScale);
    r.field("maxScale", &SceneryScatter::maxScale);
    r.field("seed", &SceneryScatter::seed);
    r.field("seedPref", &SceneryScatter::seedPref);
    r.field("material", &SceneryScatter::material);
    r.method("Scatter", &SceneryScatter::Scatter);
}

namespace {

// A small generator of our own: the game's shared random stream must not move when the
// scenery is laid out, or the same run would play differently with other scenery.
struct Stream {
    // Must not be zero: shifts and XORs turn zero into zero, and the stream would stay there.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
};

// Measured from the model's own origin, which is the point placed on the ground, not from the
// middle of its shape.
float Radius(const Mesh& mesh) {
    float r = 0.0f;
    for (const Vector3& v : mesh.vertices) r = std::max(r, glm::length(v));
    return r;
}

}  // namespace

void SceneryScatter::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->scatters.Add(this);
}

void SceneryScatter::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->scatters.Remove(this);
}

void SceneryScatter::LateUpdate() {
    // Waits for the ground, and follows it if it is built again.
    int build = terrain ? terrain->buildCount() : 0;
    if (terrain && !terrain->built()) return;
    // The count is stored before laying out, so one build of the ground leads to one layout from
    // here.
    if (build != mTerrainBuild) {
        mTerrainBuild = build;
        Scatter();
    }
}

void SceneryScatter::Scatter() {
    mBatches.clear();
    std::vector<std::string> kinds;
    for (const std::string& name : models) {
        // Models without a mesh are skipped here, before any index is given out: kinds, mBatches
        // and radii must line up, since `kind` indexes them all.
        if (!ModelMesh(name)) continue;
        kinds.push_back(name);
        Batch batch;
        batch.mesh = ModelMesh(name);
        batch.farMesh = ModelMesh(name + "@far");
        mBatches.push_back(std::move(batch));
    }
    if (kinds.empty()) return;
    std::vector<float> radii;
    for (const Batch& b : mBatches) radii.push_back(Radius(*b.mesh));
    uint32_t mixed = static_cast<uint32_t>(seed) * 2654435761u;
    if (!seedPref.empty())
        mixed ^= static_cast<uint32_t>(PlayerPrefs::GetInt(seedPref, 0)) * 40503u;
    // Setting the lowest bit guarantees a non-zero start for any seed and preference.
    Stream random{mixed | 1u};
    uint32_t patchSeed = mixed >> 8;
    Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        float x = origin.x + (random.Next() - 0.5f) * size.x;
        float z = origin.z + (random.Next() - 0.5f) * size.y;
        // The product can round up to the full count when Next is close to 1, hence the cap. With
        // three kinds, 0.7 gives 2.1 and picks index 2.
        size_t kind = std::min(static_cast<size_t>(random.Next() * kinds.size()), kinds.size() - 1);
        float turn = random.Next() * 360.0f;
        float scale = minScale + (maxScale - minScale) * random.Next();
        // All six draws happen before any test, so a rejected candidate uses up as many numbers as
        // a placed one. Changing clustering or the track limits then leaves the other copies where
        // they were.
        float keep = random.Next();
        float patch =
            ValueNoise::Fractal(x / std::max(patchSize, 1.0f), z / std::max(patchSize, 1.0f), 2,
                                patchSeed + static_cast<uint32_t>(kind) * 7u);
        // With clustering 0.8 and keep 0.5 the bar is 0.4, so a noise value of 0.3 drops the
        // candidate. The noise seed differs by kind, which gives each model patches of its own.
        if (patch < clustering * keep) continue;
        float track = terrain ? terrain->TrackDistanceAt(x, z) : 1e9f;
        float reach = radii[kind] * scale;
        // Larger copies stay further off: with a minimum of 10 and a reach of 4, the track must be
        // at least 12 away.
        if (track < minTrackDistance + reach * 0.5f || track > maxTrackDistance) continue;
        float y = terrain ? terrain->HeightAt(x, z) : origin.y;
        // The calls multiply on the right, so a vertex is scaled first, then turned, then moved
        // into place.
        Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(x, y, z));
        m = glm::rotate(m, turn * math::kDeg2Rad, math::kUp);
        m = glm::scale(m, Vector3(scale));
        Batch& batch = mBatches[kind];
        batch.transforms.push_back(m);
        // Entry i belongs to transform i, so both lists must grow together. A reach of 4 on ground
        // at 10 gives a centre height of 12 and a radius of 4.
        batch.bounds.push_back({x, y + reach * 0.5f, z, reach});
    }
}

// Can be well below `count`, which is the number of candidates tried.
size_t SceneryScatter::placedCount() const {
    size_t n = 0;
    for (const Batch& b : mBatches) n += b.transforms.size();
    return n;
}

}  // namespace engine
