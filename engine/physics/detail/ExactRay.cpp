#include "engine/physics/detail/ExactRay.h"

#include <cmath>

namespace engine::detail {
namespace {

// Entry of the ray o + t·d, t in [0, 1], into the box of half extents h about the origin.
bool RayIntoBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& t,
                btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == btScalar(0)) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-h[i] - o[i]) * inv;
        btScalar t1 = (h[i] - o[i]) * inv;
        btScalar s = -1;  // the face crossed first: the low one when moving up the axis
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        if (t1 < leave) leave = t1;
        if (enter > leave) return false;
    }
    // Starting inside (or on the surface): no entry.
    if (axis < 0 || !(enter > btScalar(0)) || enter > btScalar(1)) return false;
    t = enter;
    n.setZero();
    n[axis] = side;
    return true;
}

// Smallest t in (0, 1] where |o + t·d − c| = r, entering; false from inside or grazing.
bool RayIntoBall(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r,
                 btScalar& t) {
    btVector3 m = o - c;
    btScalar a = d.dot(d);
    btScalar b = m.dot(d);
    btScalar k = m.dot(m) - r * r;
    if (k <= btScalar(0) || b >= btScalar(0)) return false;  // inside, or heading away
    btScalar disc = b * b - a * k;
    if (disc <= btScalar(0)) return false;
    btScalar hit = (-b - std::sqrt(disc)) / a;
    if (!(hit > btScalar(0)) || hit > btScalar(1)) return false;
    t = hit;
    return true;
}

// A capsule along `axis`: the cylinder of radius r for |x[axis]| ≤ half, capped by balls.
bool RayIntoCapsule(const btVector3& o, const btVector3& d, int axis, btScalar half, btScalar r,
                    btScalar& t, btVector3& n) {
    // Inside: the closest point of the axis segment is within r.
    btVector3 onAxis(0, 0, 0);
    onAxis[axis] = std::fmax(-half, std::fmin(half, o[axis]));
    if ((o - onAxis).length2() <= r * r) return false;

    bool found = false;
    btScalar best = 1;
    // The side, solved in the plane across the axis.
    btVector3 oc = o, dc = d;
    oc[axis] = 0;
    dc[axis] = 0;
    btScalar a = dc.dot(dc);
    if (a > btScalar(0)) {
        btScalar b = oc.dot(dc);
        btScalar k = oc.dot(oc) - r * r;
        btScalar disc = b * b - a * k;
        if (k > btScalar(0) && b < btScalar(0) && disc > btScalar(0)) {
            btScalar hit = (-b - std::sqrt(disc)) / a;
            btScalar along = o[axis] + hit * d[axis];
            if (hit > btScalar(0) && hit <= best && along >= -half && along <= half) {
                best = hit;
                found = true;
                n = oc + dc * hit;
            }
        }
    }
    for (btScalar end : {-half, half}) {
        btVector3 c(0, 0, 0);
        c[axis] = end;
        btScalar hit;
        if (!RayIntoBall(o, d, c, r, hit) || hit > best) continue;
        // Only the cap's outer half is the capsule's surface.
        btScalar along = o[axis] + hit * d[axis];
        if (end < 0 ? along > end : along < end) continue;
        if (found && hit == best) continue;
        best = hit;
        found = true;
        n = o + d * hit - c;
    }
    if (!found) return false;
    t = best;
    return true;
}

}  // namespace

ExactRayResult ExactRay(const btCollisionShape& shape, const btTransform& pose,
                        const btVector3& from, const btVector3& to, btScalar& fraction,
                        btVector3& normal) {
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE &&
        type != CAPSULE_SHAPE_PROXYTYPE) {
        return ExactRayResult::NotExact;
    }
    const btMatrix3x3& basis = pose.getBasis();
    btScalar t = 0;
    btVector3 n(0, 0, 0);
    bool hit = false;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        // A ball needs no turning into its frame.
        const btVector3& c = pose.getOrigin();
        btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        if (!RayIntoBall(from, to - from, c, r, t)) return ExactRayResult::Miss;
        n = from + (to - from) * t - c;
        if (n.fuzzyZero()) return ExactRayResult::Miss;
        fraction = t;
        normal = n.normalized();
        return ExactRayResult::Hit;
    }
    // Into the shape's frame (Bullet's poses are rigid: the transpose undoes the turn).
    btVector3 o = (from - pose.getOrigin()) * basis;
    btVector3 d = (to - from) * basis;
    if (type == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        hit = RayIntoBox(o, d, box.getHalfExtentsWithMargin(), t, n);
    } else {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        hit = RayIntoCapsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(),
                             capsule.getRadius(), t, n);
    }
    if (!hit || n.fuzzyZero()) return ExactRayResult::Miss;
    fraction = t;
    normal = (basis * n).normalized();
    return ExactRayResult::Hit;
}

}  // namespace engine::detail
