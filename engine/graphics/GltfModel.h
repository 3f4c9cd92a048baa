// Models made by artists in glTF 2.0 (a .gltf with its buffers, or one .glb), read into one
// mesh like the models built in code: every node's meshes placed by its transform and merged,
// base colours (the material's factor times the vertex colours) painted into `Mesh::colors`.
// The file is untrusted: its size is bounded, every accessor is checked against its buffer
// before it is read, counts are capped, and whatever is wrong comes back as an error naming
// the file and the place instead of a crash.
//
// glTF's axes are right-handed with the model's right at −X; the game's right is +X, so X is
// mirrored (and the winding flipped with it) on the way in and again on the way out.
//
// Base-colour textures (PNG or JPEG, inside a .glb or beside a .gltf) become the mesh's
// textured surfaces, with their samplers. A texture that cannot be drawn (an image missing or
// damaged, a reference to nothing, coordinates that do not fit) costs its primitives their
// texture, not the model: each such problem comes back once, naming the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Result.h"

namespace engine {

// A model file and all the buffers it names together are read up to this size.
constexpr size_t kModelFileMaxBytes = size_t{64} << 20;
// More than this is not a prop for a small game but a file gone wrong (or made to hurt).
constexpr size_t kModelMaxVertices = size_t{1} << 21;
constexpr size_t kModelMaxIndices = size_t{3} << 21;
// glTF nodes form a tree; deeper than this is refused, as every walk over it recurses.
constexpr int kModelMaxNodeDepth = 64;

// Reads a .glb or .gltf file; buffers and images a .gltf names are looked up beside it and
// may not leave its folder. What is drawn untextured, and why, is added to `problems`.
Result<MeshPtr> LoadGltfModel(const std::string& path,
                              std::vector<std::string>* problems = nullptr);

// Reads a model held in memory: binary when `source` ends in ".glb" or the bytes start with
// the binary magic, JSON otherwise.
// `source` names it in errors; buffers it names are looked up in `folder`, or refused when
// `folder` is empty.
Result<MeshPtr> ReadGltfModel(std::string_view bytes, const std::string& source,
                              const std::string& folder,
                              std::vector<std::string>* problems = nullptr);

}  // namespace engine
