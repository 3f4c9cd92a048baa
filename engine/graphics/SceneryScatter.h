// Scenery spread over the ground by a seeded rule: each kind of model (trees, rocks,
// houses) is dropped at places drawn from the seed, kept where a noise patch says that kind
// grows (woods, clearings), off the track and on the terrain's height. The seed mixes in a
// saved value (`seedPref`, e.g. the selected level), so every level looks different and the
// same level looks the same every time. Nothing is a game object: the renderer draws the
// copies of each model as one instanced batch, and physics never sees them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"

namespace engine {

class TrackTerrain;

class SceneryScatter : public Component {
public:
    Ref<TrackTerrain> terrain;        // the ground to stand on and the track to keep off
    std::vector<std::string> models;  // the kinds, chosen evenly
    int count = 200;                  // places tried; fewer stand where the patches are thin
    Vector2 size{2000.0f, 1500.0f};   // metres along X and Z, centred on the object
    float clustering = 0.6f;          // 0: anywhere, 1: only in the densest patches
    float patchSize = 120.0f;         // metres across a wood or a clearing
    float minTrackDistance = 14.0f;
    float maxTrackDistance = 1e9f;
    float minScale = 0.8f;
    float maxScale = 1.3f;
    int seed = 1;
    std::string seedPref;  // a saved int mixed into the seed; empty for none
    Material material;     // white: the models carry their own colours

    struct Batch {
        MeshPtr mesh, farMesh;
        std::vector<Matrix4> transforms;
        std::vector<Vector4> bounds;  // world centre and radius of each copy
    };

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Places everything again from the rule, on the terrain as it is now.
    void Scatter();
    const std::vector<Batch>& batches() const { return mBatches; }
    size_t placedCount() const;

private:
    std::vector<Batch> mBatches;
    int mTerrainBuild = -1;
};

}  // namespace engine
