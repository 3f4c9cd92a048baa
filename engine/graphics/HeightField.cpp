// A terrain height field and its mesh.
#include "engine/graphics/HeightField.h"

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/ValueNoise.h"

namespace engine {

// Makes a grid of terrain heights, reshapes it, samples it and turns it into a mesh. Heights lie
// row by row, so column c of row r is at r * columns + c, and positions are centred: the grid
// spans half of width() and depth() either side of the origin. Noise() fills the heights,
// FlattenAlongZ() edits them in place, and BuildMesh() copies their state at that moment, so
// flattening has to come before meshing. Noise is sampled at distances from the grid's corner, so
// a smaller cellSize samples the same hills more finely.
HeightField HeightField::Noise(int columns, int rows, float cellSize, float amplitude,
                               float frequency, uint32_t seed) {
    HeightField field;
    field.columns = std::max(columns, 0);
    field.rows = std::max(rows, 0);
    field.cellSize = cellSize;
    field.heights.resize(static_cast<size_t>(field.columns) * field.rows);
    for (int r = 0; r < field.rows; ++r) {
        for (int c = 0; c < field.columns; ++c) {
            float x = c * cellSize * frequency, z = r * cellSize * frequency;
            field.heights[static_cast<size_t>(r) * field.columns + c] =
                ValueNoise::Fractal(x, z, 4, seed) * amplitude;
        }
    }
    return field;
}

// The members are public and can be changed separately, so the size of `heights` is checked
// against the grid as well. Two columns and two rows are the least that hold one cell.
bool HeightField::valid() const {
    return columns >= 2 && rows >= 2 && cellSize > 0.0f &&
           heights.size() == static_cast<size_t>(columns) * rows;
}

// Clamping lets callers ask for neighbours beyond the edge, but it needs at least one column and
// one row.
float HeightField::At(int column, int row) const {
    column = std::clamp(column, 0, columns - 1);
    row = std::clamp(row, 0, rows - 1);
    return heights[static_cast<size_t>(row) * columns + column];
}

float HeightField::SampleHeight(float x, float z) const {
    if (!valid()) return 0.0f;
    float gx = math::Clamp((x + width() * 0.5f) / cellSize, 0.0f, columns - 1.0f);
    float gz = math::Clamp((z + depth() * 0.5f) / cellSize, 0.0f, rows - 1.0f);
    // Stopping at the last cell keeps c + 1 and r + 1 on the grid. With 5 columns of cellSize 2, x
    // = 4 gives gx = 4, c = 3 and tx = 1, which is exactly the last column.
    int c = std::min(static_cast<int>(gx), columns - 2),
        r = std::min(static_cast<int>(gz), rows - 2);
    float tx = gx - c, tz = gz - r;
    float a = At(c, r), b = At(c + 1, r), d = At(c, r + 1), e = At(c + 1, r + 1);
    return (a + (b - a) * tx) * (1.0f - tz) + (d + (e - d) * tx) * tz;
}

void HeightField::FlattenAlongZ(float centreX, float halfWidth, float blend, float height) {
    if (!valid()) return;
    for (int c = 0; c < columns; ++c) {
        float x = c * cellSize - width() * 0.5f;
        float distance = std::fabs(x - centreX) - halfWidth;
        // `keep` is the share of the old height that stays: 0 inside the band, where distance is
        // negative, and 1 beyond the blend. A zero blend makes a hard step instead of dividing by
        // zero.
        float keep =
            blend > 0.0f ? math::Clamp01(distance / blend) : (distance > 0.0f ? 1.0f : 0.0f);
        // Smoothstep levels the slope at both ends of the blend: 0.25 becomes 0.15625, so a height
        // of 10 flattened towards 0 ends at 1.5625.
        keep = keep * keep * (3.0f - 2.0f * keep);
        for (int r = 0; r < rows; ++r) {
            float& h = heights[static_cast<size_t>(r) * columns + c];
            h = height + (h - height) * keep;
        }
    }
}

MeshPtr HeightField::BuildMesh() const {
    if (!valid()) return nullptr;
    MeshBuilder b("terrain");
    float x0 = -width() * 0.5f, z0 = -depth() * 0.5f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Central differences give smooth shading across cells.
            float dx = (At(c + 1, r) - At(c - 1, r)) / (2.0f * cellSize);
            float dz = (At(c, r + 1) - At(c, r - 1)) / (2.0f * cellSize);
            b.AddVertex({x0 + c * cellSize, At(c, r), z0 + r * cellSize},
                        math::Normalized({-dx, 1.0f, -dz}),
                        {static_cast<float>(c), static_cast<float>(r)});
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            uint32_t a = static_cast<uint32_t>(r * columns + c);
            uint32_t next = a + columns;
            // Going along +Z before +X makes the front face up. With 3 columns, the cell at r = 1,
            // c = 1 gives triangles 4, 7, 8 and 4, 8, 5.
            b.AddTriangle(a, next, next + 1);
            b.AddTriangle(a, next + 1, a + 1);
        }
    }
    return b.Finish();
}

}  // namespace engine
