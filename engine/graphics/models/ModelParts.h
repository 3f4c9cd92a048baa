// Parts that many models share: bars and drums along an axis, side profiles pushed across a
// body's width, rounded cross-sections for vehicle bodies, and road wheels. Each returns a
// fresh mesh (or placement) in the models' frame: y up, front towards +Z, right towards +X.
#pragma once

#include <vector>

#include "engine/core/Mesh.h"

namespace engine::model_parts {

// A cylinder of `radius` standing on the origin, `length` tall along +Y; AlongZ and AlongX
// lay it down so that it starts at `from` and runs towards +Z or +X.
MeshPtr Tube(float radius, float length, int segments = 24);
Matrix4 AlongZ(const Vector3& from);
Matrix4 AlongX(const Vector3& from);

// A convex side view, given as (z, y) points in either turning order, pushed `width` metres
// across the body (centred on x = 0) and closed at both sides: car bodies, cabs, wedges.
MeshPtr SideProfile(const std::vector<Vector2>& zy, float width);

// A cross-section `width` x `height` standing on y = 0 whose top corners are rounded by
// `radius` (in `steps` facets), counter-clockwise as Sweep takes it: coach and railcar bodies.
std::vector<Vector2> RoundedTopSection(float width, float height, float radius, int steps);

// A road wheel with its axle along X, centred on the origin: tyre, rim and hub.
MeshPtr RoadWheel(float radius, float width);

}  // namespace engine::model_parts
