/*
 * Feeds the static colliders of marked objects into the navigation geometry. A gatherer registered
 * with NavMesh walks the world from its roots; at each active object the first enabled marker adds
 * that object's colliders and, if includeChildren is set, those below it. Enabling or disabling a
 * marker marks the mesh stale.
 */
#include "engine/nav/NavigationStatic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {

// Solid colliders that never move: no body carries them, and triggers stop nobody.
bool IsStaticSolid(const Collider& collider) {
    return collider.enabled() && !collider.isTrigger() && !collider.attachedRigidbody();
}

// Shapes other than boxes and meshes are passed over. Recursion stops at a child with a marker,
// leaving its subtree to Gather: a marked floor with an unmarked ramp and a marked bridge below it
// adds itself and the ramp, and the bridge is added once, on its own visit.
void AddColliders(const GameObject& object, bool recurse, NavGeometry& geometry) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !IsStaticSolid(*collider)) continue;
        ColliderShape shape = collider->shape();
        if (shape.kind == ColliderShape::Kind::Box) {
            geometry.AddBox(object.transform(), shape.center, shape.size);
        } else if (shape.kind == ColliderShape::Kind::Mesh && shape.mesh) {
            geometry.AddMesh(object.transform(), *shape.mesh);
        }
    }
    if (!recurse) return;
    for (const Transform* child : object.transform().children()) {
        // A marked child adds its own colliders; counting it here would add them twice.
        if (child->gameObject().GetComponent<NavigationStatic>()) continue;
        AddColliders(child->gameObject(), true, geometry);
    }
}

// An inactive object ends the walk for its whole subtree. Otherwise children are visited whether
// or not this object has a marker, so markers may sit at any depth.
void Gather(const GameObject& object, NavGeometry& geometry) {
    if (!object.activeInHierarchy()) return;
    for (const auto* marker : object.GetComponents<NavigationStatic>()) {
        if (marker->enabled()) {
            marker->AddGeometry(geometry);
            break;  // one marker per object is enough
        }
    }
    for (const Transform* child : object.transform().children())
        Gather(child->gameObject(), geometry);
}

// The constant exists for its initialiser, which registers the gatherer during static
// initialisation.
const bool kGatherer = NavMesh::RegisterGatherer([](World& world, NavGeometry& geometry) {
    for (const GameObject* root : world.roots()) Gather(*root, geometry);
});

}  // namespace

IRONWAY_COMPONENT(NavigationStatic) {
    r.field("includeChildren", &NavigationStatic::includeChildren);
}

void NavigationStatic::OnEnable() {
    if (auto* nav = world().system<NavMesh>()) nav->MarkStale();
}

void NavigationStatic::OnDisable() {
    if (auto* nav = world().system<NavMesh>()) nav->MarkStale();
}

void NavigationStatic::AddGeometry(NavGeometry& geometry) const {
    AddColliders(gameObject(), includeChildren, geometry);
}

}  // namespace engine
