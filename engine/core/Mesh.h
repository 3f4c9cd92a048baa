// Triangle meshes shared by drawing, colliders and navigation: primitives and generated ones
// (track ribbons, terrain height fields) alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture and how it is sampled (engine/graphics/MeshTexture.h); the mesh only points at it.
struct MeshTexture;

// A run of the mesh's triangles drawn with one texture, multiplying its colours.
struct MeshSurface {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::shared_ptr<const MeshTexture> texture;  // null: drawn untextured
};

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex, or empty
    std::vector<Vector2> uvs;      // one per vertex, or empty
    // One per vertex, or empty (white): models built in code paint their parts here so that
    // a whole object is one mesh drawn with one material.
    std::vector<Color> colors;
    std::vector<uint32_t> indices;  // three per triangle
    // Textured runs of `indices`, in order; triangles outside every run, and a mesh with no
    // runs, are drawn untextured.
    std::vector<MeshSurface> surfaces;
    // Bumped by whoever edits the mesh, so caches (GPU buffers, collision shapes) refresh.
    uint32_t version = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
