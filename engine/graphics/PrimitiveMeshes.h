// The built-in primitive meshes, in the sizes common engines use: cube 1 m, sphere and
// cylinder and capsule 1 m across (cylinder and capsule 2 m tall), plane 10 m, quad 1 m.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Mesh.h"

namespace engine {

// One shared, never edited mesh per primitive name; null for an unknown name.
MeshPtr PrimitiveMesh(std::string_view name);
// The coarser twin of a round primitive (sphere, cylinder, capsule: half the sides round, a
// quarter of the triangles for a sphere), shared like the primitive; null for the flat ones.
MeshPtr PrimitiveFarMesh(std::string_view name);
bool IsPrimitiveName(std::string_view name);
const std::vector<std::string_view>& PrimitiveNames();

// Fresh copies, for code that wants to edit one.
MeshPtr MakeCubeMesh();
MeshPtr MakeSphereMesh(int segments = 24, int rings = 16);
MeshPtr MakeCylinderMesh(int segments = 24);
MeshPtr MakeCapsuleMesh(int segments = 24, int capRings = 8);
MeshPtr MakePlaneMesh(int cells = 10);
MeshPtr MakeQuadMesh();

}  // namespace engine
