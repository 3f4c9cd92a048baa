// Scene queries and world settings of the running physics world, the way components call them.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within `maxDistance`; colliders that contain the origin are
    // not hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ball of `radius` swept along the ray: the first collider it touches.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the ball, in the order the colliders were created.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's buffer, without allocating: the count written (at most its size).
    static int OverlapSphereNonAlloc(
        const Vector3& position, float radius, std::span<Collider*> results,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether queries report triggers when they leave it to this setting (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Layers a and b pass through each other when ignored (triggers included).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
