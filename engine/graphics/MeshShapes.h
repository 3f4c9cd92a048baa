// The shapes models are built from: surfaces of revolution, cross-sections swept along a
// path, boxes with bevelled edges, and normals smoothed across gentle edges. Each returns a
// fresh mesh in its own local frame; ModelBuilder places and paints them into one mesh.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Mesh.h"

namespace engine {

// Revolves a profile of (radius, height) points, bottom to top, around +Y. A point with
// radius 0 closes the surface there. Normals follow the profile, so a round profile looks
// round and a step in it stays sharp when the step repeats its point.
MeshPtr Lathe(const std::vector<Vector2>& profile, int segments);

// Sweeps a closed cross-section along a path. The section lies in the plane across the path
// (x to the path's right, y up); `scales` (one per path point, or empty) widen or narrow it
// along the way, and `capped` closes both ends. Fewer than two path points or three section
// points give an empty mesh.
MeshPtr Sweep(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
              const std::vector<float>& scales, bool capped);
// A sweep at constant size: a bar, a rail, a handrail along a bent path.
MeshPtr Extrude(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
                bool capped = true);

// A box of `size` centred on the origin whose edges are cut back by `bevel` metres, so that
// light catches them; a bevel of 0 is a plain box.
MeshPtr BevelledBox(const Vector3& size, float bevel);

// A regular polygon of `sides` points on a circle of `radius` (counter-clockwise), for
// sections of round bars and pipes.
std::vector<Vector2> CircleSection(float radius, int sides);

// Averages the normals of coincident vertices whose faces meet at less than
// `creaseDegrees`, so curved surfaces shade smoothly and real edges stay crisp.
void SmoothNormals(Mesh& mesh, float creaseDegrees);

// Gives every vertex texture coordinates in metres across the face it belongs to, projected
// along the main axis of its normal, so a pattern (stripes, checks) lies evenly over a whole
// model instead of stretching with each part's own layout. `metresPerTile` of 2 repeats the
// pattern every 2 m.
void ProjectUvs(Mesh& mesh, float metresPerTile);

}  // namespace engine
