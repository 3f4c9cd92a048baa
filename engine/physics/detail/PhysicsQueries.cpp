/*
 * Answers ray casts, sphere sweeps and sphere overlaps against the Bullet world in terms of
 * colliders. The broadphase first picks proxies; the struck child is then mapped to its collider
 * and its layer checked. Rays go through RayWalker, sweeps through Bullet's convex sweep, and
 * overlaps compare the distance to ClosestPoint, except for meshes in the world. Casts measure
 * hits as fractions of their length and multiply back at the end, so an endless query is first cut
 * to a finite reach.
 */
#include "engine/physics/detail/PhysicsQueries.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ExactRay.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine::detail {
namespace {

// The projection is clamped to the ends: for a = (0, -1, 0), b = (0, 1, 0) and p = (3, 0.5, 0), t
// is 3 / 4 and the result (0, 0.5, 0). A segment of no length gives a instead of dividing by zero.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

// The position is that of the shape's centre, not of the transform: the centre offset is scaled,
// then turned, then added. The scale is handed out separately because callers must apply it to the
// shape's sizes themselves.
void ColliderPose(const Collider& collider, Vector3& position, Quaternion& rotation,
                  Vector3& scale) {
    const Transform& t = collider.transform();
    rotation = t.rotation();
    scale = t.lossyScale();
    position = t.position() + rotation * (collider.shape().center * scale);
    if (!FinitePose(position, rotation)) {  // never hand Bullet a NaN
        position = Vector3(0.0f);
        rotation = math::kIdentity;
    }
}

// Works in the shape's unturned frame about its centre and turns the answer back. For boxes, balls
// and capsules a point inside comes back as itself (up to rounding for a box), which is what lets
// Contains and OverlapSphere read a distance of zero as inside. Other kinds only get the closest
// point of their bounds.
Vector3 PhysicsQueries::ClosestPoint(const Collider& collider, const Vector3& p) {
    ColliderShape s = collider.shape();
    Vector3 pos, scale;
    Quaternion rot;
    ColliderPose(collider, pos, rot, scale);
    Vector3 local = glm::inverse(rot) * (p - pos);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // The absolute value keeps the half extents positive under a mirrored scale; otherwise
            // the clamp below would have its limits reversed.
            Vector3 half = glm::abs(s.size * scale) * 0.5f;
            return pos + rot * glm::clamp(local, -half, half);
        }
        case ColliderShape::Kind::Sphere: {
            float r = s.radius * MaxAbs(scale);
            float d = glm::length(local);
            // A point outside is pulled in along its own direction: at distance 5 from a ball of
            // radius 2 it is scaled by 0.4. Testing d <= r first also keeps a point at the very
            // centre from dividing by zero.
            return d <= r ? p : pos + rot * (local * (r / d));
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            float r;
            CapsuleSegment(s, scale, a, b, r);
            // From here a capsule is a ball around the nearest point of its inner segment.
            Vector3 axis = ClosestOnSegment(a, b, local);
            Vector3 d = local - axis;
            float len = glm::length(d);
            return len <= r ? p : pos + rot * (axis + d * (r / len));
        }
        default:
            return ColliderBounds(collider).ClosestPoint(p);
    }
}

Bounds PhysicsQueries::ColliderBounds(const Collider& collider) {
    ColliderShape s = collider.shape();
    Vector3 pos, scale;
    Quaternion rot;
    ColliderPose(collider, pos, rot, scale);
    glm::mat3 m = glm::mat3_cast(rot);
    // The absolute rotation matrix turns box sizes into the size of the enclosing world box. A box
    // of size (4, 2, 2) turned 90 degrees about z gives (2, 4, 2); a 2 by 2 face turned 45 degrees
    // grows to about 2.83 each way.
    glm::mat3 absM(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return Bounds(pos, absM * (glm::abs(s.size * scale)));
        case ColliderShape::Kind::Sphere:
            return Bounds(pos, Vector3(2.0f * s.radius * MaxAbs(scale)));
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            float r;
            CapsuleSegment(s, scale, a, b, r);
            // Only b is used, so this relies on the segment being centred on the shape's centre.
            // The radius is added after turning because it reaches equally far in every direction.
            Vector3 ext = absM * glm::abs(b) + Vector3(r);
            return Bounds(pos, ext * 2.0f);
        }
        case ColliderShape::Kind::Mesh: {
            auto* mc = dynamic_cast<const MeshCollider*>(&collider);
            // Without vertices the loop below would leave lo above hi, so a missing or empty mesh
            // becomes a box of no size at its position.
            if (!mc || !mc->sharedMesh() || mc->sharedMesh()->vertices.empty())
                return Bounds(pos, Vector3(0));
            // The negated max is needed for hi: min() of a float is the smallest positive normal
            // value, which would be wrong for meshes wholly at negative coordinates.
            Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const Vector3& v : mc->sharedMesh()->vertices) {
                Vector3 w = pos + rot * (v * scale);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            return Bounds::FromMinMax(lo, hi);
        }
        case ColliderShape::Kind::None:
            break;
    }
    return Bounds(pos, Vector3(0.0f));
}

namespace {

bool ProxyQueryable(const PhysicsProxy* proxy, bool hitTriggers) {
    if (!proxy || proxy->empty) return false;
    return hitTriggers || proxy->kind != ProxyKind::Trigger;
}

// The broadphase filter every query shares: a queryable proxy on a layer the mask takes (a
// compound's colliders are tested one by one in the narrow phase instead).
bool ProxyPassesQuery(const PhysicsProxy* proxy, int mask, bool hitTriggers) {
    if (!ProxyQueryable(proxy, hitTriggers)) return false;
    // With mask 5 (binary 101), layer 2 passes and layer 1 does not. Proxies with several
    // colliders always pass here, because their colliders may be on different layers.
    if (proxy->colliders.size() == 1)
        return (mask >> proxy->colliders[0]->gameObject().layer()) & 1;
    return true;
}

// For compounds Bullet stores the child's index in m_triangleIndex. For a lone mesh the same field
// is a real triangle number, so it must not be used to pick a collider.
int ChildOf(const PhysicsProxy& proxy, const btCollisionWorld::LocalShapeInfo* info) {
    return proxy.compound && info ? info->m_triangleIndex : 0;
}

// Receives hits from both ExactRay and Bullet's own test, and keeps either the nearest or all of
// them. AimRay fills in the ray and the filters; the caller must set `all`, and `hits` too when
// `all` is true, since it is then used without a null check.
struct RayCollector : btCollisionWorld::RayResultCallback {
    // A fraction of the ray's length, so on a ray 100 long the first 0.1 is checked. It spares the
    // Contains test for hits farther on.
    static constexpr btScalar kInsideFraction = 1e-3f;

    Vector3 origin{0.0f};
    int mask;
    bool hitTriggers;
    bool all;
    btVector3 from, to;
    struct Hit {
        float fraction;
        btVector3 normal;
        Collider* collider;
    };
    Hit best{1.0f, btVector3(0, 0, 0), nullptr};
    std::vector<Hit>* hits = nullptr;

    bool Contains(const Collider& c) const {
        if (c.shape().kind == ColliderShape::Kind::Mesh) return false;  // triangles: no inside
        // The limit is on the squared distance, so an origin within about 1e-5 of the surface
        // counts as inside too.
        return math::SqrMagnitude(PhysicsQueries::ClosestPoint(c, origin) - origin) < 1e-10f;
    }

    bool needsCollision(btBroadphaseProxy* p) const override {
        return ProxyPassesQuery(ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject)), mask,
                                hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const PhysicsProxy* proxy = ProxyOf(r.m_collisionObject);
        Collider* c = proxy->ColliderAt(ChildOf(*proxy, r.m_localShapeInfo));
        // Returning the unchanged fraction rejects the hit without shortening the ray, so the
        // search goes on as if it had not been found.
        if (!c || !((mask >> c->gameObject().layer()) & 1)) return m_closestHitFraction;
        // A ray that starts inside a solid passes out of it unreported.
        if (r.m_hitFraction <= kInsideFraction && Contains(*c)) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // m_closestHitFraction stays at 1 in this mode, so a near hit never hides the ones behind
        // it.
        if (all) {
            hits->push_back({float(r.m_hitFraction), normal, c});
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        // Lowering the fraction is what lets the walk skip farther boxes. Nothing is compared
        // here: whoever reports a hit has already checked that it is nearer.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = {float(r.m_hitFraction), normal, c};
        return r.m_hitFraction;
    }
};

// Bullet's walk of the broadphase for a ray (the same trees, the same order, so ties and the
// order of every hit stay as they were), answering boxes, balls and capsules exactly and
// handing every other shape to Bullet's own test. Unlike Bullet's walk it skips boxes that
// begin beyond the nearest hit so far: nothing in them could be nearer.
struct RayWalker : btBroadphaseRayCallback {
    btTransform from, to;
    RayCollector& collector;

    RayWalker(const btVector3& a, const btVector3& b, RayCollector& c) : collector(c) {
        from.setIdentity();
        from.setOrigin(a);
        to.setIdentity();
        to.setOrigin(b);
        // The direction must not be zero; the ray casts turn such rays away before they get here.
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            // A large finite number stands in for infinity, because infinity times a zero offset
            // would be NaN. On such an axis an origin between the faces gets a huge negative entry
            // and a huge positive exit, so the axis sets no limit.
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
        }
        // With a unit direction this is the ray's length, so the slab test works in distance while
        // the collector works in fractions.
        m_lambda_max = dir.dot(b - a);
    }

    // Bullet's slab test of a tree node's box (btRayAabb2), with the same arithmetic but
    // without its branches: a ray's nodes pass and fail at random, which branches mispredict.
    bool Crosses(const btDbvtVolume& box, const btVector3& origin, btScalar reach) const {
        btVector3 a = (box.Mins() - origin) * m_rayDirectionInverse;
        btVector3 b = (box.Maxs() - origin) * m_rayDirectionInverse;
        btVector3 near = a, far = a;
        near.setMin(b);
        far.setMax(b);
        btScalar enter = std::max({near.x(), near.y(), near.z()});
        btScalar leave = std::min({far.x(), far.y(), far.z()});
        // For a box from 2 to 4 ahead on x, enter is 2 and leave is 4: it passes with a reach of
        // 10 and fails with 1.5. The last term drops boxes wholly behind the origin. Single &
        // evaluates all three without branching.
        return (enter <= leave) & (enter < reach) & (leave > btScalar(0));
    }

    // Bullet's moving set, then its set of unmoving objects; each depth first, second child
    // first, as btDbvt::rayTestInternal goes.
    void Walk(const btDbvtBroadphase& broadphase) {
        // Kept between casts to reuse its memory. A walk started from inside another on the same
        // thread would overwrite it.
        static thread_local std::vector<const btDbvtNode*> stack;
        const btVector3& origin = from.getOrigin();
        for (const btDbvt& set : broadphase.m_sets) {
            if (!set.m_root) continue;
            stack.clear();
            stack.push_back(set.m_root);
            while (!stack.empty()) {
                const btDbvtNode* node = stack.back();
                stack.pop_back();
                // Slightly past the nearest hit, so that rounding never drops a nearer one.
                btScalar reach =
                    m_lambda_max *
                    std::min(btScalar(1), collector.m_closestHitFraction + btScalar(1e-5));
                // The reach is worked out anew for each node popped, so nodes pushed before a hit
                // can still be dropped after it. On a ray 50 long with a hit at 0.2 it is 10.0005.
                if (!Crosses(node->volume, origin, reach)) continue;
                if (node->isinternal()) {
                    stack.push_back(node->childs[0]);
                    stack.push_back(node->childs[1]);
                } else if (!process(static_cast<const btBroadphaseProxy*>(node->data))) {
                    return;
                }
            }
        }
    }

    bool process(const btBroadphaseProxy* p) override {
        // A hit at the very start cannot be beaten, and false ends the whole walk, including the
        // second tree.
        if (collector.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(p->m_clientObject);
        if (!collector.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        btScalar fraction;
        btVector3 normal;
        switch (ExactRay(shape, object->getWorldTransform(), from.getOrigin(), to.getOrigin(),
                         fraction, normal)) {
            case ExactRayResult::Hit:
                // The comparison is strict, so on equal fractions the first object walked wins. It
                // also means that an exact hit at fraction 1 is not reported.
                if (fraction < collector.m_closestHitFraction) {
                    // No shape info is needed, since ExactRay answers only single shapes and
                    // ChildOf then gives 0. The true below says that the normal is already in
                    // world space.
                    btCollisionWorld::LocalRayResult result(object, nullptr, normal, fraction);
                    collector.addSingleResult(result, true);
                }
                break;
            case ExactRayResult::Miss:
                break;
            case ExactRayResult::NotExact:
                // Compounds and meshes land here; Bullet reports their hits straight to the
                // collector.
                btCollisionWorld::rayTestSingle(from, to, object, &shape,
                                                object->getWorldTransform(), collector);
                break;
        }
        return true;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    int mask;
    bool hitTriggers;
    const btCollisionObject* ignore;
    btVector3 direction;
    float fraction = 1.0f;
    btVector3 point, normal;
    Collider* collider = nullptr;

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* object = static_cast<btCollisionObject*>(p->m_clientObject);
        // Lets a caller sweep from within its own collision object without hitting it.
        if (object == ignore) return false;
        return ProxyPassesQuery(ProxyOf(object), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const PhysicsProxy* proxy = ProxyOf(r.m_hitCollisionObject);
        Collider* c = proxy->ColliderAt(ChildOf(*proxy, r.m_localShapeInfo));
        if (!c || !((mask >> c->gameObject().layer()) & 1)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // Surfaces we are already leaving do not stop a sweep.
        if (n.dot(direction) > 0.0f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        fraction = r.m_hitFraction;
        // Despite the field's name, Bullet gives the point of a convex sweep in world space.
        point = r.m_hitPointLocal;
        normal = n;
        collider = c;
        return r.m_hitFraction;
    }
};

// Only gathers candidates, so that the exact tests run after the tree walk has ended. Objects
// without a proxy are left out.
struct ProxyCollector : btBroadphaseAabbCallback {
    std::vector<PhysicsProxy*>& found;
    explicit ProxyCollector(std::vector<PhysicsProxy*>& f) : found(f) {}
    bool process(const btBroadphaseProxy* p) override {
        if (PhysicsProxy* proxy = ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject))) {
            found.push_back(proxy);
        }
        return true;
    }
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet may also report points that are still a small gap apart; those do not count as
        // touching.
        if (cp.getDistance() <= 0.0f) touching = true;
        return 0;
    }
};

}  // namespace

// An infinite end point would spoil the arithmetic, so the ray is cut just past the farthest
// corner of everything in the broadphase. From the origin, with bounds (-3, 0, 0) to (1, 4, 0),
// the corner used is (3, 4, 0), and the reach is 5 + 1 = 6.
float PhysicsQueries::QueryReach(const Vector3& origin, float maxDistance) const {
    if (std::isfinite(maxDistance)) return maxDistance;
    btVector3 lo, hi;
    mWorld.getBroadphase()->getBroadphaseAabb(lo, hi);
    Vector3 far = glm::max(glm::abs(FromBt(lo) - origin), glm::abs(FromBt(hi) - origin));
    return glm::length(far) + 1.0f;
}

namespace {
void CastRay(btCollisionWorld& world, RayCollector& cb) {
    RayWalker walker(cb.from, cb.to, cb);
    // The physics world always builds a dynamic tree broadphase.
    walker.Walk(static_cast<const btDbvtBroadphase&>(*world.getBroadphase()));
}

RaycastHit RayHitAt(const Vector3& origin, const Vector3& dir, float reach,
                    const RayCollector::Hit& h) {
    RaycastHit r;
    // `reach` must be the length the ray was aimed with: a fraction of 0.25 on a reach of 40 is a
    // distance of 10.
    r.distance = h.fraction * reach;
    r.point = origin + dir * r.distance;
    r.normal = math::Normalized(FromBt(h.normal));
    r.collider = h.collider;
    return r;
}

void AimRay(RayCollector& cb, const Vector3& origin, const Vector3& dir, float reach, int mask,
            bool hitTriggers) {
    cb.origin = origin;
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * reach);
}
}  // namespace

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             int mask, bool hitTriggers, RaycastHit* hit) const {
    Vector3 dir = math::Normalized(direction);
    // Written as a negated comparison so that a NaN distance is turned away along with zero and
    // negative ones.
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
    const float reach = QueryReach(origin, maxDistance);
    RayCollector cb;
    cb.all = false;
    AimRay(cb, origin, dir, reach, mask, hitTriggers);
    CastRay(mWorld, cb);
    if (!cb.best.collider) return false;
    if (hit) *hit = RayHitAt(origin, dir, reach, cb.best);
    return true;
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                   float maxDistance, int mask,
                                                   bool hitTriggers) const {
    std::vector<RaycastHit> result;
    Vector3 dir = math::Normalized(direction);
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return result;
    const float reach = QueryReach(origin, maxDistance);
    std::vector<RayCollector::Hit> hits;
    RayCollector cb;
    cb.all = true;
    cb.hits = &hits;
    AimRay(cb, origin, dir, reach, mask, hitTriggers);
    CastRay(mWorld, cb);
    // Hits arrive in tree order, not by distance. The stable sort keeps that order among equal
    // fractions.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : hits) result.push_back(RayHitAt(origin, dir, reach, h));
    return result;
}

bool PhysicsQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                float maxDistance, int mask, bool hitTriggers, RaycastHit* hit,
                                const btCollisionObject* ignore) const {
    Vector3 dir = math::Normalized(direction);
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
    maxDistance = QueryReach(origin, maxDistance);
    // A zero or negative radius still sweeps a tiny ball.
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCollector cb;
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.ignore = ignore;
    cb.direction = ToBt(dir);
    btTransform from = ToBt(origin, math::kIdentity);
    btTransform to = ToBt(origin + dir * maxDistance, math::kIdentity);
    mWorld.convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    if (hit) {
        // This is how far the ball's centre travelled, not how far away the point is: a ball of
        // radius 1 sent at a wall 10 away reports about 9.
        hit->distance = cb.fraction * maxDistance;
        hit->point = FromBt(cb.point);
        hit->normal = math::Normalized(FromBt(cb.normal));
        hit->collider = cb.collider;
    }
    return true;
}

int PhysicsQueries::OverlapSphere(const Vector3& position, float radius, int mask, bool hitTriggers,
                                  std::vector<Collider*>& out, size_t limit) const {
    out.clear();
    // A radius of zero is allowed and asks which colliders hold the point; negative and NaN radii
    // find nothing.
    if (!(radius >= 0.0f)) return 0;
    static thread_local std::vector<PhysicsProxy*> proxies;
    proxies.clear();
    ProxyCollector collector(proxies);
    // The box around the ball also takes in proxies near its corners, which the tests below weed
    // out.
    mWorld.getBroadphase()->aabbTest(ToBt(position - Vector3(radius)),
                                     ToBt(position + Vector3(radius)), collector);
    float r2 = radius * radius;
    for (PhysicsProxy* proxy : proxies) {
        if (!ProxyQueryable(proxy, hitTriggers)) continue;
        for (Collider* c : proxy->colliders) {
            if (!((mask >> c->gameObject().layer()) & 1)) continue;
            ColliderShape s = c->shape();
            bool touching;
            // ClosestPoint knows only a mesh's bounds, too coarse for a hit on its triangles. A
            // mesh whose proxy is not in the world falls back to that estimate.
            if (s.kind == ColliderShape::Kind::Mesh && proxy->inWorld) {
                // Triangles: Bullet's own test against a probe ball.
                btSphereShape ball(std::max(radius, 1e-4f));
                btCollisionObject probe;
                probe.setCollisionShape(&ball);
                probe.setWorldTransform(ToBt(position, math::kIdentity));
                AnyContact contact;
                mWorld.contactPairTest(&probe, proxy->object.get(), contact);
                touching = contact.touching;
            } else {
                Vector3 d = ClosestPoint(*c, position) - position;
                // Inclusive, so a collider exactly at the radius counts.
                touching = glm::dot(d, d) <= r2;
            }
            if (touching) out.push_back(c);
        }
    }
    // Sorting has to come before the cut, so that the result does not depend on tree order: ids 9,
    // 4 and 7 with a limit of 2 always give 4 and 7.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
    if (out.size() > limit) out.resize(limit);
    return static_cast<int>(out.size());
}

}  // namespace engine::detail
