/*
 * Each call here either acts on the Bullet body behind mProxy or, when there is none, falls back
 * to values kept in the component. OnEnable and OnDisable hand the body to and from the physics
 * world. In between, most calls go through Sync first, so a setting changed a line earlier already
 * counts. Vectors are checked for finite components before they are stored or passed on, and
 * pushes that are not zero wake the body.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
// A NaN or an infinity reaching Bullet spoils the broadphase for every body: refuse it.
bool Finite(const Rigidbody& rb, const Vector3& v, const char* what) {
    // One bad component refuses the whole vector; the callers then return with the body unchanged.
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    LogError(fmt::format("\"{}\": Rigidbody.{} ignores a value that is not a number",
                         rb.gameObject().name(), what));
    return false;
}
}  // namespace

IRONWAY_COMPONENT(Rigidbody) {
    // A body of no mass (or a negative or endless one) would fly off at the first push.
    r.property<float>(
        "mass", [](const Rigidbody& rb) { return rb.mass; },
        [](Rigidbody& rb, const float& m) {
            // Written as a negated comparison because NaN fails every comparison: `m <= 0` would
            // let it through. Infinity passes the first test and is caught by isfinite.
            if (!(m > 0.0f) || !std::isfinite(m)) {
                throw FieldError(fmt::format("mass must be above 0, got {}", m));
            }
            rb.mass = m;
        });
    r.field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag);
    r.field("useGravity", &Rigidbody::useGravity);
    r.field("isKinematic", &Rigidbody::isKinematic);
    r.field("freezeRotation", &Rigidbody::freezeRotation);
    r.field("constraints", &Rigidbody::constraints);
    r.field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    // The velocities go through their accessors so that scripts and loaded data get the same
    // checks and syncing as C++ callers.
    r.property<Vector3>(
        "velocity", [](const Rigidbody& rb) { return rb.velocity(); },
        [](Rigidbody& rb, const Vector3& v) { rb.SetVelocity(v); });
    r.property<Vector3>(
        "angularVelocity", [](const Rigidbody& rb) { return rb.angularVelocity(); },
        [](Rigidbody& rb, const Vector3& v) { rb.SetAngularVelocity(v); });
    r.method("WakeUp", &Rigidbody::WakeUp);
    r.method("Sleep", &Rigidbody::Sleep);
}

// With no physics world running nothing is added, and the methods below keep using their
// fallbacks.
void Rigidbody::OnEnable() {
    if (auto* physics = detail::CurrentPhysics()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = detail::CurrentPhysics()) physics->RemoveBody(*this);
}

// Const because the getters need it too: reading a velocity may first flush pending work and apply
// settings, hence the const_cast. mProxy is tested again after the flush and once more at the end,
// so callers may use it without a check only when this returned true.
bool Rigidbody::Sync() const {
    if (!mProxy) return false;
    auto* physics = detail::CurrentPhysics();
    if (physics) physics->FlushPending();
    if (physics && mProxy) physics->ApplyBodySettings(const_cast<Rigidbody&>(*this), physics->lastStep());
    return mProxy != nullptr;
}

Vector3 Rigidbody::velocity() const {
    // Kinematic bodies are not driven by velocity, so they report the value last stored rather
    // than Bullet's.
    if (!Sync() || isKinematic) return mVelocity;
    return FromBt(mProxy->body()->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(*this, v, "SetVelocity")) return;
    int axes = constraints;
    // Frozen axes are dropped before the value is stored, so both copies agree: (3, 2, 0) with Y
    // frozen becomes (3, 0, 0).
    Vector3 masked((axes & kFreezePositionX) ? 0.0f : v.x, (axes & kFreezePositionY) ? 0.0f : v.y,
                   (axes & kFreezePositionZ) ? 0.0f : v.z);
    mVelocity = masked;
    if (!Sync() || isKinematic) return;
    mProxy->body()->setLinearVelocity(ToBt(masked));
    // Setting zero does not wake a sleeping body, so code may do it every frame without keeping
    // the body awake.
    if (masked != Vector3(0.0f)) mProxy->body()->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (!Sync() || isKinematic) return mAngularVelocity;
    return FromBt(mProxy->body()->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(*this, w, "SetAngularVelocity")) return;
    mAngularVelocity = w;
    if (!Sync() || isKinematic) return;
    // The angular factor scales each axis, so a locked axis stays at zero; mAngularVelocity keeps
    // the value as given.
    mProxy->body()->setAngularVelocity(ToBt(w) * mProxy->body()->getAngularFactor());
    if (w != Vector3(0.0f)) mProxy->body()->activate(true);
}

Vector3 Rigidbody::position() const {
    // A move asked for before the body is simulated already counts as its position.
    if (mHasMovePosition && !mProxy) return mMovePosition;
    if (!mProxy) return transform().position();
    return FromBt(mProxy->body()->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!mProxy) return transform().rotation();
    return FromBt(mProxy->body()->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!Finite(*this, p, "SetPosition")) return;
    transform().SetPosition(p);
    if (!mProxy) return;
    btTransform pose = mProxy->body()->getWorldTransform();
    // Read back from the transform, so the simulated pose follows what the transform actually
    // holds.
    pose.setOrigin(ToBt(transform().position()));
    mProxy->body()->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between these two poses. Setting
    // both keeps a teleport from counting as very fast travel.
    mProxy->body()->setInterpolationWorldTransform(pose);
    mProxy->lastPosition = transform().position();
    mProxy->body()->activate(true);
    if (auto* physics = detail::CurrentPhysics(); physics && mProxy->inWorld) {
        // Ray casts and overlaps find bodies by their bounding boxes; without this they would look
        // for the body at its old place until the next step.
        physics->bullet().updateSingleAabb(mProxy->body());
    }
}

void Rigidbody::SetRotation(const Quaternion& r) {
    transform().SetRotation(r);
    if (!mProxy) return;
    btTransform pose = mProxy->body()->getWorldTransform();
    pose.setRotation(ToBt(transform().rotation()));
    mProxy->body()->setWorldTransform(pose);
    mProxy->body()->setInterpolationWorldTransform(pose);
    mProxy->lastRotation = transform().rotation();
    mProxy->body()->activate(true);
    if (auto* physics = detail::CurrentPhysics(); physics && mProxy->inWorld) {
        // Turning changes the bounding box as well, even though the origin stays.
        physics->bullet().updateSingleAabb(mProxy->body());
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Finite(*this, p, "MovePosition")) return;
    // Only recorded here; a second call before the request is used replaces the first.
    mHasMovePosition = true;
    mMovePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    mHasMoveRotation = true;
    mMoveRotation = glm::normalize(r);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(*this, force, "AddForce")) return;
    // An impulse is turned into a velocity at once: 6 on a mass of 2 adds 3.
    if (!Sync()) {
        // Not simulated yet: instant changes are kept, continuous forces have nothing to act on.
        if (mode == ForceMode::Impulse) mVelocity += force / std::max(mass, 1e-6f);
        else if (mode == ForceMode::VelocityChange) mVelocity += force;
        return;
    }
    if (isKinematic) return;
    btRigidBody* body = mProxy->body();
    // `mass` is a public field, so C++ code can set it to 0 past the registered check; the floor
    // keeps the factor positive.
    float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
        // Bullet divides by the mass, so multiplying first cancels it: acceleration 2 on mass 4 is
        // a force of 8. VelocityChange does the same with an impulse.
        case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * m)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body->applyCentralImpulse(ToBt(force * m)); break;
    }
    if (force != Vector3(0.0f)) body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Uses the simulated rotation where there is one, which can differ from the transform's.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Finite(*this, force, "AddForceAtPosition")) return;
    if (!Sync() || isKinematic) {
        // Without a simulated body there is no centre of mass to turn about, so only the straight
        // push is kept; for a kinematic body AddForce does nothing.
        AddForce(force, mode);
        return;
    }
    btRigidBody* body = mProxy->body();
    float m = std::max(mass, 1e-6f);
    // Bullet wants the offset from the centre of mass along world axes, not the world point
    // itself.
    btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: body->applyForce(ToBt(force * m), arm); break;
        case ForceMode::Impulse: body->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: body->applyImpulse(ToBt(force * m), arm); break;
    }
    if (force != Vector3(0.0f)) body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(*this, torque, "AddTorque")) return;
    if (!Sync()) {
        // The other modes depend on inertia or on time, which only a simulated body has, so they
        // are dropped.
        if (mode == ForceMode::VelocityChange) mAngularVelocity += torque;
        return;
    }
    if (isKinematic) return;
    btRigidBody* body = mProxy->body();
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the inertia, which turns the wanted angular
            // acceleration into a torque: with an inverse of 0.5 on an axis, 3 needs 6.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            // Written straight to the velocity, so inertia plays no part; the factor has to be
            // applied by hand to respect locked axes.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    if (torque != Vector3(0.0f)) body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!Finite(*this, center, "AddExplosionForce") ||
        !Finite(*this, Vector3(explosionForce, radius, upwardsModifier), "AddExplosionForce")) {
        return;
    }
    // The result is not needed: an unsimulated body is handled too, through position() and
    // AddForce.
    Sync();
    Vector3 bodyCenter = position();
    // Distance to the nearest point of the body's colliders, so that big bodies are reached.
    float distance = math::Distance(bodyCenter, center);
    if (mProxy && !mProxy->colliders.empty()) {
        distance = std::numeric_limits<float>::max();
        for (Collider* c : mProxy->colliders) {
            distance = std::min(distance, math::Distance(c->ClosestPoint(center), center));
        }
    }
    // A radius of 0 or less skips both this cut-off and the fall-off below.
    if (radius > 0.0f && distance > radius) return;
    Vector3 from = center;
    // Only the direction uses the lowered point; the distance stays measured from the real centre.
    // With a modifier of 1, a body one unit to the side is pushed up at 45 degrees.
    from.y -= upwardsModifier;
    Vector3 direction = math::Normalized(bodyCenter - from);
    // A body exactly at the source has no direction away from it, so it goes straight up.
    if (direction == Vector3(0.0f)) direction = math::kUp;
    // Radius 5 and distance 2 leave 0.6, so a force of 100 pushes with 60.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    AddForce(direction * (explosionForce * falloff), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!Sync()) return mVelocity;
    btRigidBody* body = mProxy->body();
    // Despite its name, the Bullet call takes a world-axes offset from the centre of mass and adds
    // the turning part to the linear velocity.
    return FromBt(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

void Rigidbody::WakeUp() {
    if (Sync()) mProxy->body()->activate(true);
}

void Rigidbody::Sleep() {
    if (!Sync() || isKinematic) return;
    btRigidBody* body = mProxy->body();
    // Speeds are cleared first so that a body woken later starts from rest.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    if (!Sync() || isKinematic) return false;
    return mProxy->body()->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
