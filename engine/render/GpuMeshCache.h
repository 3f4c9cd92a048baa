// Meshes uploaded to the GPU, one buffer set per mesh, refreshed when the mesh's version moves
// and released once nobody holds the mesh any more.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/graphics/MeshClusters.h"

namespace engine {

class GpuMeshCache {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        // Long meshes in runs that the renderer can leave out one by one; empty for the rest.
        std::vector<MeshCluster> clusters;
        // The mesh's textured runs, in the uploaded indices; a textured mesh is not clustered.
        std::vector<MeshSurface> surfaces;
        uint32_t version = 0;
        std::weak_ptr<Mesh> source;
    };

    GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    ~GpuMeshCache();

    // The uploaded form of `mesh`, uploading or refreshing as needed.
    const GpuMesh& Get(const MeshPtr& mesh);
    // Frees the buffers of meshes that no longer exist.
    void ReleaseUnused();
    size_t size() const { return mMeshes.size(); }

private:
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> mMeshes;
};

}  // namespace engine
