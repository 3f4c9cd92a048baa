// A terrain height field: a grid of heights centred on its object, its mesh, and the height
// at any point (to stand things on the ground).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Mesh.h"

namespace engine {

struct HeightField {
    int columns = 0;  // vertices along X
    int rows = 0;     // vertices along Z
    float cellSize = 1.0f;
    std::vector<float> heights;  // rows * columns, row by row (Z), each row along X

    // Rolling hills from smooth noise; `amplitude` metres at the highest, `frequency` hills
    // per metre.
    static HeightField Noise(int columns, int rows, float cellSize, float amplitude,
                             float frequency, uint32_t seed);

    bool valid() const;
    float width() const { return (columns - 1) * cellSize; }
    float depth() const { return (rows - 1) * cellSize; }
    float At(int column, int row) const;
    // Bilinear height at local (x, z); the edge heights outside the grid.
    float SampleHeight(float x, float z) const;
    // Lowers or raises the heights within `halfWidth` of the line x = `centreX` to
    // `height`, blending back over `blend` metres (a flat bed for a straight track).
    void FlattenAlongZ(float centreX, float halfWidth, float blend, float height);

    // Triangles facing up, UVs one unit per cell; null for a grid smaller than 2 x 2.
    MeshPtr BuildMesh() const;
};

}  // namespace engine
