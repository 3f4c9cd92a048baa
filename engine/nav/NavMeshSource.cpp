#include "engine/nav/NavMeshSource.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine {

IRONWAY_COMPONENT(NavMeshSource) {
    r.field("center", &NavMeshSource::center);
    r.field("size", &NavMeshSource::size);
}

// A source that comes or goes changes the geometry: the next user of the mesh rebuilds it.
void NavMeshSource::OnEnable() {
    if (auto* nav = world().system<NavMesh>()) nav->MarkStale();
}

void NavMeshSource::OnDisable() {
    if (auto* nav = world().system<NavMesh>()) nav->MarkStale();
}

void NavMeshSource::AddGeometry(NavGeometry& geometry) const {
    if (mesh) {
        geometry.AddMesh(transform(), *mesh);
        return;
    }
    // A box with no floor area adds nothing to walk on, and a NaN one would poison the bounds.
    const bool finite = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                        std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
    if (!finite || size.x <= 0.0f || size.z <= 0.0f || size.y < 0.0f) {
        LogError(fmt::format("NavMeshSource on \"{}\": size {} x {} x {} has no floor; skipped",
                             World::PathOf(gameObject()), size.x, size.y, size.z));
        return;
    }
    geometry.AddBox(transform(), center, size);
}

}  // namespace engine
