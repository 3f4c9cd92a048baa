// The ground a line runs through: rolling hills over the whole map, cut down to the track
// bed and built up under it, so the track runs in cuttings and on embankments, with slopes
// down to the surrounding hills. Places that people stand on (the objects under `flatAround`
// and their children) keep level ground at `baseHeight`. The ground is drawn in square
// chunks so that the renderer can skip those out of view; it takes no part in physics.
// It builds once the track ribbons under `track` have their centre lines, and again if a
// ribbon is laid later in the first second.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"

namespace engine {

class Transform;

class TrackTerrain : public Component {
public:
    Ref<Transform> track;                    // a root whose track ribbons the ground follows
    std::vector<Ref<Transform>> flatAround;  // roots of places that keep level ground
    Vector2 size{3000.0f, 2000.0f};          // metres along X and Z, centred on the object
    float cellSize = 10.0f;
    int chunkCells = 25;            // cells along each side of a chunk
    float hillHeight = 40.0f;       // from the deepest valley to the highest top
    float hillFrequency = 0.0035f;  // hills per metre
    int seed = 3;
    float baseHeight = 0.0f;    // the level of the bed and the flat places
    float bedHalfWidth = 8.0f;  // level ground either side of the centre line
    float cutSlope = 0.8f;      // rise per metre of a cutting's side
    float fillSlope = 0.55f;    // fall per metre of an embankment's side
    float flatRadius = 24.0f;
    float edgeFade = 250.0f;  // hills sink to the base over this near the edge
    Material material;

    void LateUpdate() override;
    // Builds the chunks now from the track as it is.
    void Build();
    // The ground height at a world point (the object's rotation and scale ignored).
    float HeightAt(float x, float z) const;
    // Metres from the nearest track point (very far when no track is near).
    float TrackDistanceAt(float x, float z) const;
    bool built() const { return mBuilt; }
    // Counts the builds, so that what stands on the ground knows to move with it.
    int buildCount() const { return mBuildCount; }
    int chunkCount() const { return static_cast<int>(mChunks.size()); }

private:
    std::vector<Vector3> TrackPoints() const;
    void ComputeHeights(const std::vector<Vector3>& trackPoints);
    // Every `stride`-th vertex of the cells from (c0, r0) to (c1, r1), the last row and column
    // always; a coarse chunk (stride above 1) hangs skirts from its edges, so that where it
    // meets a finer neighbour no gap opens between them.
    MeshPtr ChunkMesh(int c0, int r0, int c1, int r1, int stride = 1) const;
    // The coarse twin of a chunk the track runs through: full detail in the blocks of two by
    // two cells next to the bed, every second vertex elsewhere, with skirts on its sides.
    MeshPtr TrackSideMesh(int c0, int r0, int c1, int r1) const;
    // The ground's vertex at grid column c, row r, with its normal, texture place and colour.
    uint32_t AddVertex(Mesh& mesh, int c, int r) const;
    // Hangs a skirt below the vertices `edge`, in order along a chunk's side.
    void HangSkirt(Mesh& mesh, const std::vector<uint32_t>& edge, Vector3 outward) const;
    // from, from + stride, ... and always `to`.
    static std::vector<int> Steps(int from, int to, int stride);
    // Whether the track bed or a cutting's sides reach into those cells: such chunks keep
    // their full detail at any distance, or the bed would sink under a coarse hill.
    bool NearTrack(int c0, int r0, int c1, int r1) const;

    int mColumns = 0, mRows = 0;
    std::vector<float> mHeights, mTrackDistance;
    std::vector<MeshPtr> mChunks;
    size_t mTrackPointCount = 0;
    int mFrames = 0;
    bool mBuilt = false;
    int mBuildCount = 0;
};

}  // namespace engine
