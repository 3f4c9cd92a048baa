#include "engine/nav/NavMeshSource.h"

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
    } else {
        geometry.AddBox(transform(), center, size);
    }
}

}  // namespace engine
