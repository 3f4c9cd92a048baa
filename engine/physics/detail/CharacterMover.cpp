// Moving a character controller: sweeps of its capsule that stop at and slide along surfaces.
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {
namespace {
// Gap kept between the capsule and what it stops against.
constexpr float kSkin = 0.01f;
// Bounds the work in corners, where each slide can meet another wall; movement still left after
// the last pass is dropped.
constexpr int kSlideIterations = 4;

// The nearest solid surface facing the move, on layers the character collides with.
struct SweepCollectorForCharacter : btCollisionWorld::ConvexResultCallback {
    int mask;
    const btCollisionObject* self;
    btVector3 direction;
    bool hit = false;
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};

    SweepCollectorForCharacter(int m, const btCollisionObject* s, const btVector3& d)
        : mask(m), self(s), direction(d) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* object = static_cast<btCollisionObject*>(p->m_clientObject);
        // The sweep starts inside the character's own body, which would otherwise block it at
        // once.
        if (object == self) return false;
        auto* proxy = static_cast<PhysicsProxy*>(object->getUserPointer());
        if (!proxy || proxy->empty || proxy->kind == ProxyKind::Trigger) return false;
        // Bit n of the mask stands for layer n: mask 8 lets only layer 3 through.
        return (mask >> proxy->layer) & 1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // Surfaces the move runs along or away from are passed over, so a capsule touching a wall
        // can still leave it. Returning the old fraction keeps the search open for other hits.
        if (n.dot(direction) >= 0.0f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        fraction = r.m_hitFraction;
        normal = n;
        hit = true;
        return r.m_hitFraction;
    }
};
}  // namespace

// `grounded` is read as the state before the move, where it allows stepping up, and written with
// the state after it. The move is made in up to three parts: up by the step height, sideways, then
// down again together with the vertical motion.
int PhysicsWorldImpl::MoveCharacter(CharacterController& cc, const Vector3& motion, bool& grounded) {
    FlushPending();
    PhysicsProxy* proxy = cc.mProxy;
    Transform& t = cc.transform();
    if (!proxy || !proxy->inWorld) {
        // Without a body in the world there is nothing to sweep, so the whole motion is applied
        // unhindered.
        t.SetPosition(t.position() + motion);
        grounded = false;
        return kCollidedNone;
    }
    auto* capsule = dynamic_cast<btConvexShape*>(proxy->shapes[0].get());
    Vector3 start, scale;
    Quaternion rot;
    ColliderPose(cc, start, rot, scale);
    // The sweeps work on the capsule's centre; this offset turns the result back into the object's
    // position at the end.
    Vector3 offset = start - t.position();
    int mask = static_cast<int>(mLayerMatrix[proxy->layer]);
    // Comparing a unit normal's y with the cosine avoids an arc cosine per hit: a limit of 45
    // degrees accepts normals with y of at least about 0.707.
    float cosSlope = std::cos(cc.slopeLimit * math::kDeg2Rad);

    int flags = kCollidedNone;
    Vector3 p = start;
    // The first thing the capsule meets going from p by delta: distance and normal.
    auto sweep = [&](const Vector3& delta, float& distance, Vector3& normal) {
        if (!capsule) return false;
        float length = glm::length(delta);
        // Divides by the length, so callers must not pass a zero delta; slide and the step-up both
        // check first.
        Vector3 dir = delta / length;
        SweepCollectorForCharacter cb(mask, proxy->object.get(), ToBt(dir));
        mWorld->convexSweepTest(capsule, ToBt(p, rot), ToBt(p + delta, rot), cb);
        if (!cb.hit) return false;
        distance = cb.fraction * length;
        normal = math::Normalized(FromBt(cb.normal));
        return true;
    };
    auto slide = [&](Vector3 delta, bool vertical) {
        for (int i = 0; i < kSlideIterations; ++i) {
            float length = glm::length(delta);
            if (length < 1e-6f) return;
            float distance;
            Vector3 normal;
            if (!sweep(delta, distance, normal)) {
                p += delta;
                return;
            }
            Vector3 dir = delta / length;
            // Already closer than the skin means no travel, never a step back: a hit at 0.005
            // gives 0. A hit at 0.31 gives 0.30, and 0.70 of a move of 1 is left to slide.
            float travel = std::max(0.0f, distance - kSkin);
            p += dir * travel;
            bool walkable = normal.y >= cosSlope;
            if (walkable) flags |= kCollidedBelow;
            else if (normal.y < -0.5f) flags |= kCollidedAbove;
            else flags |= kCollidedSides;
            Vector3 rest = dir * (length - travel);
            // Landing on walkable ground ends a fall; slopes are not slid down.
            if (vertical && walkable) return;
            // Too steep to walk up: it acts as a wall.
            if (!vertical && !walkable && normal.y > 0.0f) {
                // Flattening the normal stops the slide from gaining height: (0.8, 0.6, 0) becomes
                // (1, 0, 0), so a push along x ends there.
                normal = math::Normalized(Vector3(normal.x, 0.0f, normal.z));
                if (normal == Vector3(0.0f)) return;
            }
            // Removes the part of the remaining move that goes into the surface and keeps the part
            // along it.
            delta = rest - normal * glm::dot(rest, normal);
        }
    };

    Vector3 horizontal(motion.x, 0.0f, motion.z);
    float stepped = 0.0f;
    if (grounded && cc.stepOffset > 0.0f && glm::length(horizontal) > 1e-6f) {
        float distance;
        Vector3 normal;
        Vector3 up(0.0f, cc.stepOffset, 0.0f);
        // A low ceiling limits the lift, so the capsule rises only as far as there is room.
        stepped = sweep(up, distance, normal) ? std::max(0.0f, distance - kSkin) : cc.stepOffset;
        p.y += stepped;
    }
    slide(horizontal, false);
    // Takes back the lift in the same sweep as the fall: lifted by 0.3 with a motion of -0.02, it
    // goes down 0.32 and lands on a step if one is there.
    slide(Vector3(0.0f, motion.y - stepped, 0.0f), true);
    // Walkable ground met in the sideways part counts as well as ground met on the way down.
    grounded = (flags & kCollidedBelow) != 0;
    MoveController(*proxy, p - offset);
    return flags;
}

}  // namespace engine::detail
