/*
 * Forwards static calls to the physics world that is current at that moment, so callers hold no
 * pointer to it. Each call looks the world up anew and has an answer for when there is none:
 * queries find nothing, getters return defaults and setters do nothing. Queries pass their layer
 * mask and trigger choice on unchanged.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::CurrentPhysics;

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto* physics = CurrentPhysics();
    // The test on physics short-circuits, so without a world hit keeps what the caller had in it.
    return physics && physics->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto* physics = CurrentPhysics();
    // The null hit pointer marks a caller that wants only yes or no.
    return physics && physics->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    auto* physics = CurrentPhysics();
    if (!physics) return {};
    return physics->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    auto* physics = CurrentPhysics();
    return physics &&
           physics->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    if (auto* physics = CurrentPhysics()) {
        // SIZE_MAX lifts the limit on the number of results.
        physics->OverlapSphere(position, radius, layerMask, triggers, result, SIZE_MAX);
    }
    return result;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius,
                                   std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    auto* physics = CurrentPhysics();
    if (!physics) return 0;
    // Kept per thread between calls, so its storage can be reused instead of being allocated for
    // each query.
    static thread_local std::vector<Collider*> found;
    // The buffer's size is the limit, which keeps the copy below within bounds: with ten colliders
    // touching and room for four, at most four are written. Entries past the returned count keep
    // their old values, so callers must read only the first count.
    int count = physics->OverlapSphere(position, radius, layerMask, triggers, found, results.size());
    std::copy(found.begin(), found.begin() + count, results.begin());
    return count;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    auto* physics = CurrentPhysics();
    if (!physics) return false;
    static thread_local std::vector<Collider*> found;
    // One collider settles the question, so the limit is 1.
    return physics->OverlapSphere(position, radius, layerMask, triggers, found, 1) > 0;
}

Vector3 Physics::gravity() {
    auto* physics = CurrentPhysics();
    // The fallback gives SimpleMove a downward pull even without a world.
    return physics ? physics->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& g) {
    // Without a world the value is dropped, not kept for a later one.
    if (auto* physics = CurrentPhysics()) physics->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    auto* physics = CurrentPhysics();
    // Matches the documented default of true when no world is there to ask.
    return physics ? physics->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto* physics = CurrentPhysics()) physics->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* physics = CurrentPhysics()) physics->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    auto* physics = CurrentPhysics();
    // Layers run from 0 to 31; an index outside, such as 32, is answered with false, meaning not
    // ignored, before it reaches the world.
    if (!physics || a < 0 || a > 31 || b < 0 || b > 31) return false;
    // The world answers whether the layers collide, the opposite of what is asked here.
    return !physics->LayersCollide(a, b);
}

}  // namespace engine
