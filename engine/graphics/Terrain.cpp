// Generated rolling ground.
#include "engine/graphics/Terrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/graphics/MeshFilter.h"

namespace engine {

// Builds a noise height field from the registered fields, gives its mesh to the object's mesh
// filter and answers height queries from that same field. Changed settings take effect at the next
// Rebuild, which Awake runs once at the start.
IRONWAY_COMPONENT(Terrain) {
    r.field("columns", &Terrain::columns);
    r.field("rows", &Terrain::rows);
    r.field("cellSize", &Terrain::cellSize);
    r.field("height", &Terrain::height);
    r.field("frequency", &Terrain::frequency);
    r.field("seed", &Terrain::seed);
    r.field("flatHalfWidth", &Terrain::flatHalfWidth);
    r.field("flatBlend", &Terrain::flatBlend);
    r.field("flatHeight", &Terrain::flatHeight);
    r.method("Rebuild", &Terrain::Rebuild);
}

void Terrain::Awake() {
    Rebuild();
}

void Terrain::Rebuild() {
    // A huge grid would stall the load; 1025 vertices a side is plenty for any level.
    int c = std::clamp(columns, 2, 1025), r = std::clamp(rows, 2, 1025);
    mField = HeightField::Noise(c, r, std::max(cellSize, 0.01f), height, frequency,
                                static_cast<uint32_t>(seed));
    // The bed must be cut before BuildMesh below, so that the drawn ground has it too.
    if (flatHalfWidth > 0.0f) mField.FlattenAlongZ(0.0f, flatHalfWidth, flatBlend, flatHeight);
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    filter->SetMesh(mField.BuildMesh());
}

float Terrain::SampleHeight(const Vector3& worldPoint) const {
    Vector3 origin = transform().position();
    // The field works in local coordinates, so the object's position is taken off X and Z and its
    // height added back: a field height of 3 on an object at y = 5 gives 8.
    return origin.y + mField.SampleHeight(worldPoint.x - origin.x, worldPoint.z - origin.z);
}

}  // namespace engine
