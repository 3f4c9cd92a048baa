// Merges shapes into one painted mesh.
#include "engine/graphics/ModelBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/CoarseShapes.h"

namespace engine {

namespace {

// Gathers placed and tinted copies of parts into a single mesh, each Add appending after what is
// already there. While CoarseShapes is active, parts whose longest side is below its limit are
// dropped, measured after placing so that their scale counts. Finish hands out the builder's own
// mesh rather than a copy, so a later Add would still change it.
float LongestSide(const Mesh& part, const Matrix4& place) {
    if (part.vertices.empty()) return 0.0f;
    // Starting from a real vertex rather than the origin keeps a part's distance from the origin
    // out of its size.
    Vector3 lo(place * Vector4(part.vertices.front(), 1.0f)), hi = lo;
    for (const Vector3& v : part.vertices) {
        Vector3 p(place * Vector4(v, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vector3 size = hi - lo;
    return std::max({size.x, size.y, size.z});
}

}  // namespace

ModelBuilder::ModelBuilder(std::string name) : mMesh(std::make_shared<Mesh>()) {
    mMesh->name = std::move(name);
}

ModelBuilder& ModelBuilder::Add(const MeshPtr& part, const Matrix4& place, const Color& color) {
    if (!part) return *this;
    if (CoarseShapes::active() && LongestSide(*part, place) < CoarseShapes::kSmallestPart)
        return *this;
    Mesh& m = *mMesh;
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // Keeps normals perpendicular under uneven scaling: stretching x by 2 turns (1, 1, 0) into
    // (0.5, 1, 0) before normalising. The placement must be invertible, so no scale may be 0.
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(place));
    // A mirroring placement turns faces inside out unless their order flips too.
    bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    for (size_t i = 0; i < part->vertices.size(); ++i) {
        m.vertices.push_back(Vector3(place * Vector4(part->vertices[i], 1.0f)));
        // Missing normals, coordinates and colours get defaults, so these arrays stay as long as
        // the vertices.
        Vector3 n = i < part->normals.size() ? part->normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        m.normals.push_back(math::Normalized(normalMatrix * n));
        m.uvs.push_back(i < part->uvs.size() ? part->uvs[i] : Vector2(0.0f));
        Color c = i < part->colors.size() ? part->colors[i] * color : color;
        m.colors.push_back(c);
    }
    for (size_t i = 0; i + 2 < part->indices.size(); i += 3) {
        uint32_t a = part->indices[i], b = part->indices[i + 1], c = part->indices[i + 2];
        if (mirrored) std::swap(b, c);
        // Indices shift past the earlier parts: after 24 vertices, 0,1,2 becomes 24,25,26.
        m.indices.insert(m.indices.end(), {first + a, first + b, first + c});
    }
    return *this;
}

Matrix4 ModelBuilder::At(const Vector3& position, const Vector3& eulerDegrees,
                         const Vector3& scale) {
    Matrix4 m = glm::translate(Matrix4(1.0f), position);
    m *= glm::mat4_cast(math::Euler(eulerDegrees));
    return glm::scale(m, scale);
}

MeshPtr ModelBuilder::Finish() {
    ++mMesh->version;
    return mMesh;
}

}  // namespace engine
