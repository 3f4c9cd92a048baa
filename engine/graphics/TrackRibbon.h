// The look of a railway track along sampled points: a ballast bed, sleepers at even spacing
// and two rails. The rail tops lie on the sampled points, so whatever runs on the points
// rides on the rails. On its own object, Build() makes three children (ballast, sleepers,
// rails), each with its own mesh and material.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/graphics/Material.h"

namespace engine {

struct TrackRibbonShape {
    float gauge = 1.435f;  // between the rails' centres
    float railWidth = 0.07f;
    float railHeight = 0.15f;
    float sleeperLength = 2.6f;
    float sleeperWidth = 0.25f;
    float sleeperHeight = 0.16f;
    float sleeperSpacing = 0.65f;
    float ballastTopWidth = 3.0f;
    float ballastBottomWidth = 4.4f;
    float ballastHeight = 0.35f;
};

struct TrackRibbonMeshes {
    MeshPtr ballast, sleepers, rails;
};

// Points and tangents in the object's local space, one tangent per point; fewer than two
// points (or mismatched lists) give empty meshes.
TrackRibbonMeshes MakeTrackRibbonMeshes(const std::vector<Vector3>& points,
                                        const std::vector<Vector3>& tangents,
                                        const TrackRibbonShape& shape = {});

class TrackRibbon : public Component {
public:
    TrackRibbon();

    TrackRibbonShape shape;
    Material ballastMaterial;  // grey gravel
    Material sleeperMaterial;  // brown planks
    Material railMaterial;     // steel

    // (Re)makes the children "Ballast", "Sleepers" and "Rails" for the given centre line.
    void Build(const std::vector<Vector3>& points, const std::vector<Vector3>& tangents);
    // The rail-top centre line of the last build, in the object's local space.
    const std::vector<Vector3>& centreLine() const { return mCentreLine; }

private:
    std::vector<Vector3> mCentreLine;
};

}  // namespace engine
