// Writes a mesh as a binary glTF 2.0 file, so the models built in code can be opened in an
// artist's tools and a made-over version dropped back into content/models/.
#pragma once

#include <string>

#include "engine/core/Mesh.h"
#include "engine/core/Result.h"

namespace engine {

// The .glb bytes of `mesh`: one node, one mesh, positions, normals, texture coordinates and
// colours as far as the mesh has them, in glTF's axes (X mirrored back, see GltfModel.h);
// each textured run a primitive of its own, its picture embedded as a PNG.
std::string EncodeGlb(const Mesh& mesh);
// EncodeGlb written to `path`; the error names the file.
Result<void> WriteGlbFile(const Mesh& mesh, const std::string& path);

}  // namespace engine
