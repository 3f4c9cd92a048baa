// Appends vertices and triangles to a mesh.
#include "engine/graphics/MeshBuilder.h"

namespace engine {

// Builds one mesh by appending to it: AddVertex() returns the index that AddTriangle() takes,
// AddQuad() joins four new vertices into two triangles, and AddBox() lays six quads. Corners are
// not shared between quads, so each face keeps its own flat normal.
MeshBuilder::MeshBuilder(std::string name) : mMesh(std::make_shared<Mesh>()) {
    mMesh->name = std::move(name);
}

uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mMesh->vertices.push_back(position);
    mMesh->normals.push_back(normal);
    mMesh->uvs.push_back(uv);
    return static_cast<uint32_t>(mMesh->vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    mMesh->indices.insert(mMesh->indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const Vector2& uvMin, const Vector2& uvMax) {
    Vector3 normal = math::Normalized(glm::cross(b - a, c - a));
    uint32_t ia = AddVertex(a, normal, {uvMin.x, uvMin.y});
    uint32_t ib = AddVertex(b, normal, {uvMax.x, uvMin.y});
    uint32_t ic = AddVertex(c, normal, {uvMax.x, uvMax.y});
    uint32_t id = AddVertex(d, normal, {uvMin.x, uvMax.y});
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
}

void MeshBuilder::AddBox(const Vector3& c, const Vector3& r, const Vector3& u, const Vector3& f) {
    // Each face is (outward, t, s) with cross(t, s) along the outward axis.
    auto face = [&](const Vector3& n, const Vector3& t, const Vector3& s) {
        AddQuad(c + n - t - s, c + n + t - s, c + n + t + s, c + n - t + s);
    };
    // The faces point outward only if cross(r, u) points along f, as with X, Y and Z; a mirrored
    // frame would turn them all inward.
    face(f, r, u);
    face(-f, u, r);
    face(r, u, f);
    face(-r, f, u);
    face(u, f, r);
    face(-u, r, f);
}

// Hands out the builder's own mesh, not a copy, so anything appended afterwards also shows up in
// the returned mesh.
MeshPtr MeshBuilder::Finish() {
    ++mMesh->version;
    return mMesh;
}

}  // namespace engine
