// Meshes uploaded to the GPU.
#include "engine/render/GpuMeshCache.h"

#include <algorithm>
#include <vector>

#include "engine/render/VertexLayout.h"

namespace engine {

namespace {

// Small enough that a track section's runs are some tens of metres long (a rail's 256
// triangles are 85 m of it, the reach of the low level's fine detail is 150 m), large enough
// that a frame tests only a few thousand of them.
constexpr uint32_t kTrianglesPerCluster = 256;

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Smooth normals for meshes that came without them.
std::vector<Vector3> ComputeNormals(const Mesh& mesh) {
    std::vector<Vector3> normals(mesh.vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
        Vector3 n =
            glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = math::Normalized(n);
    return normals;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, gpu] : mMeshes) Free(gpu);
}

const GpuMeshCache::GpuMesh& GpuMeshCache::Get(const MeshPtr& mesh) {
    GpuMesh& gpu = mMeshes[mesh.get()];
    // A freed mesh's address can come back for a new one: compare the owner too.
    bool stale = gpu.source.expired() || gpu.source.lock() != mesh || gpu.version != mesh->version;
    if (gpu.vao == 0 || stale) {
        gpu.source = mesh;
        gpu.version = mesh->version;
        Upload(*mesh, gpu);
    }
    return gpu;
}

void GpuMeshCache::ReleaseUnused() {
    for (auto it = mMeshes.begin(); it != mMeshes.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = mMeshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    std::vector<Vector3> computed;
    const std::vector<Vector3>* normals = &mesh.normals;
    if (mesh.normals.size() != mesh.vertices.size()) {
        computed = ComputeNormals(mesh);
        normals = &computed;
    }
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        const Vector3& n = (*normals)[i];
        Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color(1.0f);
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.x, c.y, c.z, c.w}};
    }
    // Indices past the vertices would read outside the buffer on some drivers: drop them.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Where each triangle of the mesh lands among those kept, for the textured runs.
    std::vector<uint32_t> kept;
    if (!mesh.surfaces.empty()) kept.reserve(mesh.indices.size() / 3 + 1);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (!mesh.surfaces.empty()) kept.push_back(static_cast<uint32_t>(indices.size()));
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a < vertices.size() && b < vertices.size() && c < vertices.size()) {
            indices.insert(indices.end(), {a, b, c});
        }
    }
    gpu.surfaces.clear();
    if (!mesh.surfaces.empty()) {
        kept.push_back(static_cast<uint32_t>(indices.size()));
        const size_t triangles = kept.size() - 1;
        for (const MeshSurface& s : mesh.surfaces) {
            size_t from = std::min<size_t>(s.firstIndex / 3, triangles);
            size_t to = std::min<size_t>((size_t{s.firstIndex} + s.indexCount) / 3, triangles);
            if (kept[to] > kept[from])
                gpu.surfaces.push_back({kept[from], kept[to] - kept[from], s.texture});
        }
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    SetVertexLayout(sizeof(Vertex), {{0, 3, GL_FLOAT, offsetof(Vertex, position)},
                                     {1, 3, GL_FLOAT, offsetof(Vertex, normal)},
                                     {2, 2, GL_FLOAT, offsetof(Vertex, uv)},
                                     {3, 4, GL_FLOAT, offsetof(Vertex, color)}});
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.clusters.clear();
    if (gpu.surfaces.empty()) {
        gpu.clusters = SplitIntoClusters(mesh.vertices, indices, kTrianglesPerCluster);
    }
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    gpu.vao = gpu.vbo = gpu.ebo = 0;
}

}  // namespace engine
