/*
 * Mirrors the game's colliders and bodies into a Bullet world and brings the results back. A proxy
 * ties one Bullet object to either a body with its solid colliders or a lone static collider,
 * trigger or controller, and is rebuilt when what it was built from has changed. A step builds the
 * colliders waiting in the queue, hands changed poses and settings to Bullet, simulates, writes
 * moved bodies back to their transforms and then reports contacts, in that order. Queries build
 * the queue first as well. The proxy list and the visit flags share their indices and must change
 * together.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletShape.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsQueries.h"
#include "engine/physics/detail/PooledCollisionObject.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine::detail {
namespace {

// The collider a Bullet shape was built for; triangles of a mesh report their mesh's, and a
// shape shared by static colliders of one size the one its collision object stands for.
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) {
    // Goes from the innermost wrapper outwards and stops at the first shape that names a collider.
    // A shared shape cannot carry a pointer to one collider, so the answer then comes from the
    // collision object, which is not shared.
    for (; wrapper; wrapper = wrapper->m_parent) {
        const btCollisionShape* shape = wrapper->getCollisionShape();
        if (void* user = shape->getUserPointer()) return static_cast<Collider*>(user);
        if (shape->getUserIndex() == kSharedShape) {
            PhysicsProxy* proxy = ProxyOf(wrapper->getCollisionObject());
            return proxy ? proxy->first : nullptr;
        }
    }
    // Reached when neither the shape nor a parent was built for a collider; callers must expect
    // null.
    return nullptr;
}

// Friction and bounciness of each new contact come from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    Collider* ca = ColliderOfWrapper(a);
    Collider* cb = ColliderOfWrapper(b);
    // If either collider is unknown, the friction and bounciness Bullet worked out itself stay in
    // the point.
    if (ca && cb) {
        point.m_combinedFriction = PhysicMaterial::CombineFriction(ca->material, cb->material);
        point.m_combinedRestitution = PhysicMaterial::CombineBounciness(ca->material, cb->material);
    }
    return true;
}

// Bullet asks this when the boxes of two objects begin to overlap, and keeps the pair it allows. A
// change of layer or layer rule therefore has no effect on existing pairs until the object is
// taken out of the world and put back.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorldImpl& world) : mWorld(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        PhysicsProxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        PhysicsProxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // An object without a proxy has no layer or kind to judge by, so it pairs with nothing.
        if (!a || !b) return false;
        return mWorld.PairNeeded(*a, *b);
    }

private:
    const PhysicsWorldImpl& mWorld;
};

// Bullet damps by v *= (1 - d)^dt; ours is v *= 1 - drag * dt per step.
float BulletDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Solves (1 - d)^dt = 1 - drag * dt for d. With drag 1 and dt 0.02 the factor is 0.98, and
    // 0.98^50 is about 0.364, so d is about 0.636; Bullet's 0.364^0.02 gives 0.98 again. From drag
    // 50 on, at that step, the factor is held at 0 and d is 1, which stops the body in one step.
    float factor = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(factor, 1.0f / dt), 0.0f, 1.0f);
}

// The rotation flag is added to the constraints, so either of the two is enough to freeze an axis.
int AxesOf(const Rigidbody& rb) {
    return rb.constraints | (rb.freezeRotation ? kFreezeRotation : 0);
}

// Compares exactly on purpose: the stored pose was read from the same transform, so an untouched
// one gives identical numbers and even a tiny move by code is noticed. A quaternion with all signs
// flipped counts as different, which costs no more than a needless update.
bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

// Fewer static colliders than this, enabled together, go into Bullet one by one; more are
// built into the broadphase in one go (a scene's scenery, a long track's).
constexpr size_t kManyStatics = 512;

}  // namespace

// Null while there is no current physics world.
PhysicsWorldImpl* CurrentPhysics() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? &world->impl() : nullptr;
}

// Each Bullet part is handed to the next by plain pointer, so the parts are made in the order of
// their use. The queries and the static set refer to the finished world and come after it.
PhysicsWorldImpl::PhysicsWorldImpl(World& world, const Layers::Table& layers) : mGameWorld(world) {
    mConfig = std::make_unique<btDefaultCollisionConfiguration>();
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfig.get());
    mBroadphase = std::make_unique<btDbvtBroadphase>();
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(),
                                                       mSolver.get(), mConfig.get());
    mQueries.emplace(*mWorld);
    mStatics.emplace(*mWorld, static_cast<btDbvtBroadphase&>(*mBroadphase));
    mFilter = std::make_unique<PairFilter>(*this);
    mWorld->getPairCache()->setOverlapFilterCallback(mFilter.get());
    mWorld->setGravity(ToBt(mGravity));
    // Sleeping and static objects keep their boxes; we update them ourselves when they move.
    mWorld->setForceUpdateAllAabbs(false);
    // This callback is one global for the whole process, not one per world. Bullet calls it just
    // for objects flagged for custom materials, which BuildProxy does for each object it makes.
    gContactAddedCallback = &CombineMaterials;
    // Bit b of row a says whether layers a and b collide. All bits start set, and the table's
    // ignored pairs are then cleared.
    for (uint32_t& row : mLayerMatrix) row = 0xffffffffu;

    for (auto [a, b] : layers.ignoreCollisions) IgnoreLayerCollision(a, b, true);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components normally leave first; whatever is left goes with the world.
    for (PhysicsProxy* proxy : mProxies) {
        // Each proxy is deleted here directly, because DeleteProxy would move the last proxy into
        // the freed slot while this loop walks the list. The object must leave Bullet's world
        // before it is destroyed.
        ExtractProxy(*proxy);
        Unwatch(*proxy);
        for (Collider* c : proxy->colliders) c->mProxy = nullptr;
        // A trigger's proxy also names a rigidbody, but that body's pointer leads to the body's
        // own proxy, so it is cleared for the Body kind alone.
        if (proxy->rigidbody && proxy->kind == ProxyKind::Body) proxy->rigidbody->mProxy = nullptr;
        delete proxy;
    }
    mProxies.clear();
}

// Decides whether two objects may touch at all, cheapest reasons first. The answer does not depend
// on the order of the two.
bool PhysicsWorldImpl::PairNeeded(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (a.empty || b.empty) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // a body and its own triggers
    if (!LayersCollide(a.layer, b.layer)) return false;
    // A trigger needs a body or a controller on one of the two sides. A lone trigger lying over
    // static ground forms no pair; the same trigger attached to a body does.
    if (a.kind == ProxyKind::Trigger || b.kind == ProxyKind::Trigger) {
        return a.hasBodyOrController || b.hasBodyOrController;
    }
    return a.dynamic() || b.dynamic();
}

// ---------------------------------------------------------------------------------------------
// Proxies

PhysicsProxy* PhysicsWorldImpl::NewProxy(ProxyKind kind) {
    auto* proxy = new PhysicsProxy;
    proxy->kind = kind;
    proxy->world = this;
    // The proxy remembers its slot, which is the same in the visit flags, so it can be removed
    // without a search.
    proxy->index = static_cast<int>(mProxies.size());
    mProxies.push_back(proxy);
    // A static proxy starts unvisited, since it is about to be built from its current pose; the
    // other kinds are visited in each step.
    mVisit.push_back(kind == ProxyKind::Static ? 0 : 1);
    return proxy;
}

void PhysicsWorldImpl::DeleteProxy(PhysicsProxy* proxy) {
    // Out of the world first: DropBuilt destroys the object, and Bullet would be left holding a
    // dead pointer.
    ExtractProxy(*proxy);
    Unwatch(*proxy);
    int index = proxy->index;
    // The last proxy fills the gap, so removal takes constant time but changes the order. Deleting
    // slot 2 of 5 moves the proxy from slot 4 to slot 2 and gives it that index. Deleting the last
    // slot copies it onto itself before it is dropped.
    mProxies[index] = mProxies.back();
    mProxies[index]->index = index;
    mProxies.pop_back();
    mVisit[index] = mVisit.back();
    mVisit.pop_back();
    DropBuilt(*proxy);
    delete proxy;
}

// A transform has one watcher: the first static proxy on it, which tells the others. One
// that something else already watches is looked at every step instead.
void PhysicsWorldImpl::Watch(PhysicsProxy& proxy) {
    Transform& t = *proxy.transform;
    auto* head = dynamic_cast<PhysicsProxy*>(t.watcher());
    // The cast gives null both when nobody watches and when something that is not a proxy does;
    // only the second case ends here. As `watching` stays false, SyncBeforeStep does not clear the
    // visit flag.
    if (t.watcher() && !head) {
        MarkChanged(proxy);
        return;
    }
    // The new proxy goes to the front of a linked list through the proxies on this transform, and
    // the former head becomes its successor.
    proxy.nextWatching = head;
    proxy.watching = true;
    t.SetWatcher(&proxy);
}

void PhysicsWorldImpl::Unwatch(PhysicsProxy& proxy) {
    // Makes a second call harmless, and a call for proxies that were never in a list.
    if (!proxy.watching) return;
    proxy.watching = false;
    Transform& t = *proxy.transform;
    auto* head = static_cast<PhysicsProxy*>(t.watcher());
    if (head == &proxy) {
        // The next proxy in the list takes over as watcher; null, if there is none, leaves the
        // transform unwatched.
        t.SetWatcher(proxy.nextWatching);
    } else {
        for (PhysicsProxy* p = head; p; p = p->nextWatching) {
            if (p->nextWatching == &proxy) {
                p->nextWatching = proxy.nextWatching;
                break;
            }
        }
    }
    proxy.nextWatching = nullptr;
}

void PhysicsWorldImpl::ColliderChanged(Collider& collider) {
    // A collider that is not built yet needs no mark, as building reads its state at that time.
    if (collider.mProxy) MarkChanged(*collider.mProxy);
}

std::unique_ptr<btCollisionShape> PhysicsWorldImpl::MakeShape(PhysicsProxy& proxy,
                                                              Collider& collider,
                                                              const Vector3& scale) {
    // Only solid parts of a body that forces can move count as moving; static colliders, triggers,
    // controllers and kinematic bodies do not.
    bool moving = proxy.kind == ProxyKind::Body && proxy.rigidbody && !proxy.rigidbody->isKinematic;
    BulletShape built = MakeBulletShape(collider, scale, moving);
    // Data the shape still refers to after it is built. The proxy holds it for as long as the
    // shape.
    if (built.keepAlive) proxy.keepAlive.push_back(std::move(built.keepAlive));
    return std::move(built.shape);
}

// Notes what the shape is being built from. NeedsRebuild compares the collider with these values
// later, so whatever a build depends on has to be recorded here too.
void PhysicsWorldImpl::RecordBuilt(Collider& collider) {
    collider.mBuiltShape = collider.shape();
    collider.mBuiltScale = collider.transform().lossyScale();
    collider.mBuiltTrigger = collider.isTrigger();
    collider.mBuiltParent = collider.transform().parent();
}

// Frees from the user down to the used: the object points to its shape, a compound to its
// children, and shapes to the data kept alive for them. A shared shape is not destroyed but handed
// back to its pool. The proxy must be out of the world.
void PhysicsWorldImpl::DropBuilt(PhysicsProxy& proxy) {
    proxy.object.reset();
    proxy.compound.reset();
    proxy.shapes.clear();
    proxy.keepAlive.clear();
    if (proxy.sharedShape) mSharedShapes.Release(proxy.sharedShape);
    proxy.sharedShape = nullptr;
}

// Makes the Bullet object for the proxy's present state but does not put it into the world. The
// proxy must have been extracted before, because the old object is destroyed first.
void PhysicsWorldImpl::BuildProxy(PhysicsProxy& proxy) {
    DropBuilt(proxy);
    proxy.empty = false;
    Transform& t = *proxy.transform;
    proxy.lastPosition = t.position();
    proxy.lastRotation = t.rotation();
    // A pose that is not a number is replaced by the origin without rotation, so that Bullet's
    // tree gets finite boxes from the start.
    if (!FinitePose(proxy.lastPosition, proxy.lastRotation)) {
        proxy.lastPosition = Vector3(0.0f);
        proxy.lastRotation = math::kIdentity;
    }
    proxy.layer = t.gameObject().layer();

    if (proxy.kind == ProxyKind::Body) {
        Rigidbody& rb = *proxy.rigidbody;
        Quaternion inverse = glm::inverse(proxy.lastRotation);
        struct Child {
            btCollisionShape* shape;
            btTransform local;
        };
        std::vector<Child> children;
        // Stays true while the colliders sit exactly on the body. A single such collider can lend
        // its shape to the body directly, without a compound around it.
        bool identity = true;
        for (size_t i = 0; i < proxy.colliders.size(); ++i) {
            Collider& c = *proxy.colliders[i];
            c.mProxy = &proxy;
            // The collider's place in the list is also its child number in the compound, since
            // children are added in the same order.
            c.mChild = static_cast<int>(i);
            Vector3 pos, scale;
            Quaternion rot;
            ColliderPose(c, pos, rot, scale);
            // The pose as seen from the body: for an unturned body at (10, 0, 0), a collider
            // centred at (10, 2, 0) is at (0, 2, 0).
            c.mBuiltLocalPosition = inverse * (pos - proxy.lastPosition);
            c.mBuiltLocalRotation = glm::normalize(inverse * rot);
            RecordBuilt(c);
            // Built as a solid part of the body, whatever the collider says now: one that has
            // just turned into a trigger is moved out of the body by the next sync.
            c.mBuiltTrigger = false;
            std::unique_ptr<btCollisionShape> shape = MakeShape(proxy, c, scale);
            // A collider without a usable shape still takes its slot, so child numbers keep
            // matching the list.
            if (!shape) shape = std::make_unique<btEmptyShape>();
            if (glm::length(c.mBuiltLocalPosition) > 1e-6f ||
                math::Angle(c.mBuiltLocalRotation, math::kIdentity) > 1e-3f) {
                identity = false;
            }
            children.push_back({shape.get(), ToBt(c.mBuiltLocalPosition, c.mBuiltLocalRotation)});
            proxy.shapes.push_back(std::move(shape));
        }
        btCollisionShape* shape = nullptr;
        // A body without colliders still needs a shape for Bullet, but is marked empty so that it
        // pairs with nothing.
        if (children.empty()) {
            proxy.shapes.push_back(std::make_unique<btEmptyShape>());
            shape = proxy.shapes.back().get();
            proxy.empty = true;
        } else if (children.size() == 1 && identity) {
            shape = children[0].shape;
        } else {
            proxy.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
            for (const Child& child : children) proxy.compound->addChildShape(child.local, child.shape);
            shape = proxy.compound.get();
        }
        bool kinematic = rb.isKinematic;
        // Bullet treats mass 0 as immovable, which a kinematic body needs. The lower limit keeps
        // another body with mass 0 from turning immovable too.
        float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-6f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic && !proxy.empty) shape->calculateLocalInertia(mass, inertia);
        // An empty shape gives no inertia, and zero inertia would make the body impossible to
        // turn. A tenth of the mass is used on each axis, so mass 2 gives 0.2.
        if (!kinematic && proxy.empty) inertia = btVector3(mass, mass, mass) * 0.1f;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = ToBt(proxy.lastPosition, proxy.lastRotation);
        auto body = std::make_unique<btRigidBody>(info);
        // Without this flag, adding the body to the world would overwrite its own gravity with the
        // world's, and `useGravity` would have no effect.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            // The speed saved by ExtractProxy returns here, so a rebuild does not stop the body.
            body->setLinearVelocity(ToBt(rb.mVelocity));
            body->setAngularVelocity(ToBt(rb.mAngularVelocity));
        }
        proxy.object = std::move(body);
        proxy.hasBodyOrController = true;
        rb.mBuiltMass = -1.0f;  // settings are applied afresh
        // Must match before ApplyBodySettings runs at the end, which would otherwise see a change
        // of kind and rebuild again.
        rb.mBuiltKinematic = kinematic;
    } else {
        Collider& c = *proxy.colliders[0];
        c.mProxy = &proxy;
        c.mChild = 0;
        Vector3 pos, scale;
        Quaternion rot;
        ColliderPose(c, pos, rot, scale);
        RecordBuilt(c);
        btCollisionShape* shape = nullptr;
        // Static colliders of equal measures use one shape between them. The pointer is kept in
        // the proxy so that DropBuilt can release it; shapes without such measures are built for
        // this proxy alone.
        if (proxy.kind == ProxyKind::Static) {
            if (std::optional<PrimitiveMeasures> m = MeasuresOf(c.mBuiltShape, scale)) {
                shape = proxy.sharedShape = mSharedShapes.Acquire(*m);
            }
        }
        if (!shape) {
            std::unique_ptr<btCollisionShape> own = MakeShape(proxy, c, scale);
            if (!own) {
                own = std::make_unique<btEmptyShape>();
                proxy.empty = true;
            }
            shape = own.get();
            proxy.shapes.push_back(std::move(own));
        }
        std::unique_ptr<btCollisionObject> object(new PooledCollisionObject);
        object->setCollisionShape(shape);
        // The object stands at the collider's centre, while the last pose recorded above is the
        // transform's. The two differ when the collider is offset.
        object->setWorldTransform(ToBt(pos, rot));
        object->setInterpolationWorldTransform(object->getWorldTransform());
        int flags = object->getCollisionFlags();
        if (proxy.kind == ProxyKind::Static) {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            // As Bullet does for static bodies: resting bodies on it are then left alone.
            object->setActivationState(ISLAND_SLEEPING);
        } else {
            // Triggers and controllers are always awake, so what rests inside keeps reporting.
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Contacts are still found and can be reported, but nothing is pushed apart.
            if (proxy.kind == ProxyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setActivationState(DISABLE_DEACTIVATION);
        }
        object->setCollisionFlags(flags);
        proxy.object = std::move(object);
        proxy.hasBodyOrController = proxy.kind == ProxyKind::Controller ||
                                    (proxy.kind == ProxyKind::Trigger && proxy.rigidbody);
    }
    // Without this flag Bullet would not call CombineMaterials, and the materials would be
    // ignored.
    proxy.object->setCollisionFlags(proxy.object->getCollisionFlags() |
                                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    proxy.object->setUserPointer(&proxy);
    proxy.componentCount = SIZE_MAX;
    proxy.listensSeen = UINT64_MAX;
    // The collider that a shared shape is taken to stand for in ColliderOfWrapper.
    proxy.first = proxy.colliders.empty() ? nullptr : proxy.colliders[0];
    // A static collider built at a pose that is not a number says so at the next step.
    if (!FinitePose(t.position(), t.rotation())) MarkChanged(proxy);
    // Comes last because it needs the finished object. It does nothing unless the rigidbody
    // already points to this proxy, so AddBody sets that pointer before building.
    if (proxy.kind == ProxyKind::Body) ApplyBodySettings(*proxy.rigidbody, mLastStep);
}

void PhysicsWorldImpl::InsertProxy(PhysicsProxy& proxy) {
    // Does nothing when the proxy is already in the world or has not been built.
    if (proxy.inWorld || !proxy.object) return;
    if (proxy.kind == ProxyKind::Body)
        mWorld->addRigidBody(proxy.body());
    else if (proxy.kind == ProxyKind::Static)
        mStatics->Insert(*proxy.object);
    else
        mWorld->addCollisionObject(proxy.object.get());
    proxy.inWorld = true;
}

void PhysicsWorldImpl::ExtractProxy(PhysicsProxy& proxy) {
    if (!proxy.inWorld) return;
    if (proxy.kind == ProxyKind::Body) {
        btRigidBody* body = proxy.body();
        // Bullet holds the true speed of a moving body, so it is saved before the object goes. A
        // kinematic body leaves the stored values as they are.
        if (proxy.rigidbody && !body->isStaticOrKinematicObject()) {
            proxy.rigidbody->mVelocity = FromBt(body->getLinearVelocity());
            proxy.rigidbody->mAngularVelocity = FromBt(body->getAngularVelocity());
        }
        mWorld->removeRigidBody(body);
    } else if (proxy.kind == ProxyKind::Static) {
        // The set is told whether the object came in with a batch. The mark is then cleared,
        // because InsertProxy puts it back singly.
        mStatics->Remove(*proxy.object, proxy.batched);
        proxy.batched = false;
    } else {
        mWorld->removeCollisionObject(proxy.object.get());
    }
    proxy.inWorld = false;
}

Rigidbody* PhysicsWorldImpl::FindBodyFor(Collider& collider) const {
    if (dynamic_cast<CharacterController*>(&collider)) return nullptr;
    // Starts at the collider's own object and climbs, so the nearest body wins. Bodies without a
    // proxy are not in the physics and are passed over.
    for (Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c.get());
            if (rb && rb->mProxy) return rb;
        }
    }
    return nullptr;
}

// Builds a body's Bullet object afresh. Forces and torques added since the last step belong
// to the body, not to the old object, and go over to the new one.
void PhysicsWorldImpl::RebuildProxy(PhysicsProxy& proxy, bool insert) {
    btVector3 pendingForce(0, 0, 0), pendingTorque(0, 0, 0);
    if (proxy.kind == ProxyKind::Body && proxy.body()) {
        pendingForce = proxy.body()->getTotalForce();
        pendingTorque = proxy.body()->getTotalTorque();
    }
    // Extracting first saves the speed that BuildProxy then gives to the new object.
    ExtractProxy(proxy);
    BuildProxy(proxy);
    if (insert) InsertProxy(proxy);
    if (proxy.kind == ProxyKind::Body && !proxy.body()->isStaticOrKinematicObject()) {
        proxy.body()->applyCentralForce(pendingForce);
        proxy.body()->applyTorque(pendingTorque);
    }
}

void PhysicsWorldImpl::AddCollider(Collider& collider) {
    AddCollider(collider, FindBodyFor(collider));
}

void PhysicsWorldImpl::AddCollider(Collider& collider, Rigidbody* rb) {
    // Adding a collider twice has no effect. `rb` must be null or have a proxy, as FindBodyFor
    // guarantees.
    if (collider.mProxy) return;
    ProxyKind kind = ProxyKind::Static;
    if (dynamic_cast<CharacterController*>(&collider)) {
        kind = ProxyKind::Controller;
    } else if (collider.isTrigger()) {
        // Tested before the body, so a trigger below a body gets its own object instead of
        // becoming a solid part. It merely remembers the body.
        kind = ProxyKind::Trigger;
    } else if (rb) {
        PhysicsProxy& body = *rb->mProxy;
        // The body's shape holds all its colliders, so one more means building the body again;
        // that also points the collider to its proxy.
        body.colliders.push_back(&collider);
        RebuildProxy(body, true);
        return;
    }
    PhysicsProxy* proxy = NewProxy(kind);
    proxy->colliders.push_back(&collider);
    proxy->transform = &collider.transform();
    if (kind == ProxyKind::Trigger) proxy->rigidbody = rb;
    if (kind == ProxyKind::Static) Watch(*proxy);
    BuildProxy(*proxy);
    // While a batch is being gathered, static proxies are built but stay out of the world until
    // AddPending inserts them together.
    if (kind == ProxyKind::Static && mBatch)
        mBatch->push_back(proxy);
    else
        InsertProxy(*proxy);
}

void PhysicsWorldImpl::QueueCollider(Collider& collider) {
    // Keeps a collider from being queued twice or built twice.
    if (collider.mProxy || collider.mPending) return;
    collider.mPending = true;
    mPending.push_back(&collider);
}

void PhysicsWorldImpl::FlushPending() {
    if (mPending.empty()) return;
    // Built in the order they were enabled; building one may not enable another.
    std::vector<Collider*> pending;
    // The queue is emptied before building, so a collider queued meanwhile lands in a fresh list
    // instead of changing the one being walked.
    pending.swap(mPending);
    AddPending(pending);
}

// Takes two passes over the list: the first finds each collider's body and counts the static ones,
// the second builds them. Entries whose pending mark was cleared are skipped in both.
void PhysicsWorldImpl::AddPending(std::span<Collider* const> pending) {
    // Bodies are in the world from their OnEnable on, so whom each collider joins is known now;
    // only static ones count towards a batch.
    std::vector<Rigidbody*> bodies(pending.size(), nullptr);
    size_t statics = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
        Collider& c = *pending[i];
        if (!c.mPending) continue;
        bodies[i] = FindBodyFor(c);
        if (!bodies[i] && !c.isTrigger() && !dynamic_cast<CharacterController*>(&c)) ++statics;
    }
    std::vector<PhysicsProxy*> batch;
    // 511 static colliders are still inserted one at a time; from 512 on they are gathered and go
    // in together.
    if (statics >= kManyStatics) {
        batch.reserve(statics);
        mBatch = &batch;
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        Collider& c = *pending[i];
        if (!c.mPending) continue;
        c.mPending = false;
        AddCollider(c, bodies[i]);
    }
    // The pointer leads to a local list and must not outlive this call; later colliders go into
    // the world directly again.
    mBatch = nullptr;
    if (batch.empty()) return;
    std::vector<btCollisionObject*> objects;
    objects.reserve(batch.size());
    // These proxies bypass InsertProxy, so its bookkeeping is done here. Without `inWorld`,
    // ExtractProxy would leave the object in Bullet.
    for (PhysicsProxy* proxy : batch) {
        objects.push_back(proxy->object.get());
        proxy->inWorld = true;
        proxy->batched = true;
    }
    mStatics->InsertMany(objects);
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    // A collider that leaves before it was built is just struck from the queue.
    if (collider.mPending) {
        collider.mPending = false;
        std::erase(mPending, &collider);
    }
    PhysicsProxy* proxy = collider.mProxy;
    if (!proxy) return;
    collider.mProxy = nullptr;
    // The body is built again without this collider and keeps its speed and pending forces. Losing
    // its last collider leaves an empty body, not a deleted one.
    if (proxy->kind == ProxyKind::Body) {
        std::erase(proxy->colliders, &collider);
        RebuildProxy(*proxy, true);
        return;
    }
    DeleteProxy(proxy);
}

void PhysicsWorldImpl::ReattachSubtree(Transform& root) {
    std::vector<Collider*> colliders = root.gameObject().GetComponentsInChildren<Collider>(true);
    for (Collider* c : colliders) {
        // Colliders that are not built yet look for their body when they are.
        if (!c->mProxy) continue;
        Rigidbody* now = c->mProxy->kind == ProxyKind::Static ? nullptr : c->mProxy->rigidbody;
        if (c->mProxy->kind == ProxyKind::Controller) continue;
        // Moves just those whose nearest body has changed. If body B is added between body A and a
        // collider, the collider names A while the search finds B, so it leaves A and joins B.
        if (FindBodyFor(*c) != now) {
            RemoveCollider(*c);
            AddCollider(*c);
        }
    }
}

void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
    if (rb.mProxy) return;
    PhysicsProxy* proxy = NewProxy(ProxyKind::Body);
    proxy->rigidbody = &rb;
    proxy->transform = &rb.transform();
    // Set before the colliders are gathered, because FindBodyFor ignores a body without a proxy.
    rb.mProxy = proxy;
    BuildProxy(*proxy);
    InsertProxy(*proxy);
    // The body starts empty; colliders at or below it that belonged elsewhere join it here.
    ReattachSubtree(rb.transform());
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    PhysicsProxy* proxy = rb.mProxy;
    if (!proxy) return;
    ExtractProxy(*proxy);
    // A copy, since the proxy and its list are deleted before the colliders are added again.
    std::vector<Collider*> colliders = proxy->colliders;
    for (Collider* c : colliders) c->mProxy = nullptr;
    // With the pointer cleared, FindBodyFor passes over this body, so the colliders join one
    // further up or become static.
    rb.mProxy = nullptr;
    DeleteProxy(proxy);
    for (Collider* c : colliders) AddCollider(*c);
    // Triggers have proxies of their own that still name this body; this finds them another one or
    // none.
    ReattachSubtree(rb.transform());
}

void PhysicsWorldImpl::ApplyBodySettings(Rigidbody& rb, float dt) {
    PhysicsProxy* proxy = rb.mProxy;
    if (!proxy) return;
    if (rb.isKinematic != rb.mBuiltKinematic) {
        // Kinematic and moving bodies are different kinds of Bullet object: rebuild. Taking
        // the body out reads its velocity back, so a body turning kinematic is stilled after.
        bool was = proxy->inWorld;
        ExtractProxy(*proxy);
        if (rb.isKinematic) {
            rb.mVelocity = Vector3(0.0f);
            rb.mAngularVelocity = Vector3(0.0f);
        }
        // The rebuild calls this method again, with the kinds now equal, and applies the settings
        // there; nothing is left to do after it.
        RebuildProxy(*proxy, was);
        return;
    }
    btRigidBody* body = proxy->body();
    int axes = AxesOf(rb);
    // Usually ends here, which keeps the call cheap enough for each step. The step length is
    // compared as well, because the damping is worked out from it.
    if (rb.mass == rb.mBuiltMass && rb.drag == rb.mBuiltDrag && rb.angularDrag == rb.mBuiltAngularDrag &&
        rb.useGravity == rb.mBuiltGravity && axes == rb.mBuiltAxes && dt == rb.mBuiltStep &&
        rb.collisionDetectionMode == rb.mBuiltDetection) {
        return;
    }
    if (rb.collisionDetectionMode != CollisionDetectionMode::Discrete && !proxy->empty) {
        // Swept as a ball a little smaller than the body's thinnest extent.
        btVector3 lo, hi;
        btTransform identity;
        identity.setIdentity();
        body->getCollisionShape()->getAabb(identity, lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // For bounds of 1 by 0.2 by 2 the half extents are 0.5, 0.1 and 1, so the radius is 0.08.
        // It serves as the threshold too: a body moving less than that in a step is not swept.
        float radius = std::max(1e-3f, 0.8f * float(std::min({half.x(), half.y(), half.z()})));
        body->setCcdMotionThreshold(radius);
        body->setCcdSweptSphereRadius(radius);
    } else {
        body->setCcdMotionThreshold(0.0f);
        body->setCcdSweptSphereRadius(0.0f);
    }
    // A kinematic body must keep mass 0, so its mass is left alone.
    if (!rb.isKinematic && rb.mass != rb.mBuiltMass) {
        float mass = std::max(rb.mass, 1e-6f);
        btVector3 inertia(mass, mass, mass);
        if (!proxy->empty) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        else inertia *= 0.1f;
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
    }
    body->setDamping(BulletDamping(rb.drag, dt), BulletDamping(rb.angularDrag, dt));
    // Has to follow the mass: Bullet stores gravity as a force, computed from the mass at the time
    // of this call.
    body->setGravity(rb.useGravity && !rb.isKinematic ? ToBt(mGravity) : btVector3(0, 0, 0));
    // A factor of 0 cancels motion along a frozen axis, and 1 leaves it free.
    body->setLinearFactor(btVector3((axes & kFreezePositionX) ? 0 : 1, (axes & kFreezePositionY) ? 0 : 1,
                                    (axes & kFreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3((axes & kFreezeRotationX) ? 0 : 1, (axes & kFreezeRotationY) ? 0 : 1,
                                     (axes & kFreezeRotationZ) ? 0 : 1));
    // A sleeping body would otherwise go on resting after its gravity was switched on or an axis
    // was released.
    if (rb.useGravity != rb.mBuiltGravity || axes != rb.mBuiltAxes) body->activate(true);
    rb.mBuiltMass = rb.mass;
    rb.mBuiltDrag = rb.drag;
    rb.mBuiltAngularDrag = rb.angularDrag;
    rb.mBuiltGravity = rb.useGravity;
    rb.mBuiltAxes = axes;
    rb.mBuiltStep = dt;
    rb.mBuiltDetection = rb.collisionDetectionMode;
}

// Compares each collider with what was recorded when it was built, the cheap tests first. One that
// passes in full has its pose versions noted, so the costly part is skipped until something moves.
bool PhysicsWorldImpl::NeedsRebuild(PhysicsProxy& proxy) {
    for (Collider* c : proxy.colliders) {
        if (c->isTrigger() != c->mBuiltTrigger) return true;
        if (c->transform().parent() != c->mBuiltParent) return true;
        if (!(c->shape() == c->mBuiltShape)) return true;
        // Scale and place depend on the transforms alone: unmoved since they were found
        // right, they still are.
        const bool child = proxy.kind == ProxyKind::Body && &c->transform() != proxy.transform;
        // A collider on the body's own transform depends on one pose; one on a child object
        // depends on the body's as well, so both versions must be unchanged.
        if (c->transform().poseVersion() == c->mCheckedPose &&
            (!child || proxy.transform->poseVersion() == c->mCheckedBodyPose)) {
            continue;
        }
        if (c->transform().lossyScale() != c->mBuiltScale) return true;
        if (child) {
            Vector3 pos, scale;
            Quaternion rot;
            ColliderPose(*c, pos, rot, scale);
            Quaternion inverse = glm::inverse(proxy.transform->rotation());
            Vector3 local = inverse * (pos - proxy.transform->position());
            // The local pose is worked out from world poses, so moving body and child together
            // leaves small rounding differences. The tolerances keep those from causing a rebuild.
            if (glm::length(local - c->mBuiltLocalPosition) > 1e-5f ||
                math::Angle(glm::normalize(inverse * rot), c->mBuiltLocalRotation) > 1e-3f) {
                return true;
            }
        }
        c->mCheckedPose = c->transform().poseVersion();
        c->mCheckedBodyPose = child ? proxy.transform->poseVersion() : 0;
    }
    return false;
}

// Moves transform and Bullet object at once, so queries made before the next step find the
// controller at its new place.
void PhysicsWorldImpl::MoveController(PhysicsProxy& proxy, const Vector3& position) {
    proxy.transform->SetPosition(position);
    Vector3 pos, scale;
    Quaternion rot;
    ColliderPose(*proxy.colliders[0], pos, rot, scale);
    proxy.object->setWorldTransform(ToBt(pos, rot));
    if (proxy.inWorld) mWorld->updateSingleAabb(proxy.object.get());
    // Recorded as already followed, so the next sync does not take this move for one made by other
    // code.
    proxy.lastPosition = proxy.transform->position();
    proxy.lastRotation = proxy.transform->rotation();
}

// ---------------------------------------------------------------------------------------------
// The step

size_t PhysicsWorldImpl::NextToVisit(size_t index) const {
    if (index >= mVisit.size()) return mVisit.size();
    // Looks for a byte of exactly 1, so flags must not hold other non-zero values. With none left
    // it returns the size, which ends the callers' loops.
    const void* found = std::memchr(mVisit.data() + index, 1, mVisit.size() - index);
    return found ? static_cast<size_t>(static_cast<const uint8_t*>(found) - mVisit.data())
                 : mVisit.size();
}

// In proxy order, as if every proxy were looked at: unchanged static ones are skipped, as
// looking at them would find nothing to do.
void PhysicsWorldImpl::SyncBeforeStep(float dt) {
    size_t i = 0;
    while ((i = NextToVisit(i)) < mProxies.size()) {
        PhysicsProxy& proxy = *mProxies[i];
        // Cleared before the sync, not after it, so that a change marked meanwhile is not lost.
        // Unwatched static proxies keep the flag and are visited again.
        if (proxy.kind == ProxyKind::Static && proxy.watching) mVisit[i] = 0;
        // Colliders leaving for another proxy reshuffle the list: the slot then holds another
        // proxy, which is synced in its turn.
        if (SyncProxy(proxy, dt)) ++i;
    }
}

// Returns false when colliders have changed proxy. This one may then be deleted, so the caller
// must look the slot up again.
bool PhysicsWorldImpl::SyncProxy(PhysicsProxy& proxy, float dt) {
    Transform& t = *proxy.transform;
    if (proxy.kind == ProxyKind::Body) ApplyBodySettings(*proxy.rigidbody, dt);
    if (NeedsRebuild(proxy)) {
        // A collider that became (or stopped being) a trigger changes proxy.
        // So does one moved to another parent: it may belong to another body now.
        std::vector<Collider*> moved;
        for (Collider* c : proxy.colliders) {
            if (c->isTrigger() != c->mBuiltTrigger || c->transform().parent() != c->mBuiltParent) {
                moved.push_back(c);
            }
        }
        if (!moved.empty()) {
            // Walks a separate list, as RemoveCollider changes the proxy's own or deletes the
            // proxy with it. After this loop the proxy must not be touched.
            for (Collider* c : moved) {
                RemoveCollider(*c);
                AddCollider(*c);
            }
            return false;
        }
        RebuildProxy(proxy, true);
    }
    if (t.gameObject().layer() != proxy.layer) {
        // New layer, new pairs: Bullet filters pairs only when they form.
        ExtractProxy(proxy);
        proxy.layer = t.gameObject().layer();
        InsertProxy(proxy);
    }
    // Static colliders and triggers that have not moved since they last followed their
    // transform: nothing to hand Bullet.
    if (proxy.kind != ProxyKind::Body && proxy.syncedPose == t.poseVersion()) return true;
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    if (!FinitePose(pos, rot)) {
        // A transform set to NaN by code would spoil Bullet's tree: keep the last pose.
        if (!proxy.reportedBadPose) {
            LogError(fmt::format("\"{}\": its position or rotation is not a number; the "
                                 "physics keeps the last good one",
                                 t.gameObject().name()));
            proxy.reportedBadPose = true;
        }
        // Leaves `syncedPose` alone, so the pose is examined again on the next visit.
        return true;
    }
    if (proxy.kind == ProxyKind::Body) {
        Rigidbody& rb = *proxy.rigidbody;
        btRigidBody* body = proxy.body();
        // Each half is chosen separately: with only a position asked for, the rotation still comes
        // from the transform.
        Vector3 targetPos = rb.mHasMovePosition ? rb.mMovePosition : pos;
        Quaternion targetRot = rb.mHasMoveRotation ? rb.mMoveRotation : rot;
        if (body->isStaticOrKinematicObject()) {
            // The interpolation pose is not set here, because Bullet derives a kinematic body's
            // speed from the difference between the two.
            body->setWorldTransform(ToBt(targetPos, targetRot));
        } else if (!SamePose(pos, rot, proxy.lastPosition, proxy.lastRotation) ||
                   rb.mHasMovePosition || rb.mHasMoveRotation) {
            // Moved by code since the last step: the body goes there, keeping its speed.
            btTransform pose = ToBt(targetPos, targetRot);
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
            if (proxy.inWorld) mWorld->updateSingleAabb(body);
        }
        // Read before the simulation, in which collisions may change it.
        proxy.velocityBefore = FromBt(body->getLinearVelocity());
    } else if (!SamePose(pos, rot, proxy.lastPosition, proxy.lastRotation)) {
        Vector3 cpos, scale;
        Quaternion crot;
        ColliderPose(*proxy.colliders[0], cpos, crot, scale);
        proxy.object->setWorldTransform(ToBt(cpos, crot));
        if (proxy.inWorld) mWorld->updateSingleAabb(proxy.object.get());
        proxy.lastPosition = pos;
        proxy.lastRotation = rot;
    }
    // Lets the next visit end early while the transform stays unmoved.
    if (proxy.kind != ProxyKind::Body) proxy.syncedPose = t.poseVersion();
    return true;
}

void PhysicsWorldImpl::WriteBackAfterStep() {
    for (size_t i = 0; (i = NextToVisit(i)) < mProxies.size(); ++i) {
        PhysicsProxy* proxy = mProxies[i];
        // Other kinds follow their transform and are never written back.
        if (proxy->kind != ProxyKind::Body) continue;
        Rigidbody& rb = *proxy->rigidbody;
        btRigidBody* body = proxy->body();
        Transform& t = *proxy->transform;
        // For a kinematic body the transform leads, so only a move that was asked for is written.
        if (body->isStaticOrKinematicObject()) {
            if (rb.mHasMovePosition) t.SetPosition(rb.mMovePosition);
            if (rb.mHasMoveRotation) t.SetRotation(rb.mMoveRotation);
        } else if (body->isActive() || rb.mHasMovePosition || rb.mHasMoveRotation) {
            const btTransform& pose = body->getWorldTransform();
            const uint64_t before = t.poseVersion();
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            KeepChecked(*proxy, before);
        } else {
            continue;
        }
        // A requested move holds for one step.
        rb.mHasMovePosition = rb.mHasMoveRotation = false;
        // Read back from the transform instead of taken from Bullet, since storing the pose may
        // round it. SamePose compares exactly and would take the difference for a move by code.
        proxy->lastPosition = t.position();
        proxy->lastRotation = t.rotation();
    }
}

// Moving a body's transform changes neither its scale nor what a collider on that transform
// is built from, so a collider found right just before the move is still right after it: the
// next step need not work out its scale again. (Colliders on child objects are left to the
// full check.)
void PhysicsWorldImpl::KeepChecked(PhysicsProxy& proxy, uint64_t poseBefore) {
    const uint64_t pose = proxy.transform->poseVersion();
    for (Collider* c : proxy.colliders) {
        // If a collider was checked at version 7 and the write made it 8, its mark moves to 8. One
        // whose mark was older than 7 keeps it and gets the full check.
        if (&c->transform() == proxy.transform && c->mCheckedPose == poseBefore) {
            c->mCheckedPose = pose;
        }
    }
}

void PhysicsWorldImpl::Step(float dt) {
    // Set first, as bodies rebuilt while the queue is flushed work out their damping from it.
    mLastStep = dt;
    FlushPending();
    SyncBeforeStep(dt);
    // With no substeps allowed, Bullet advances once by the whole of `dt` instead of dividing it
    // into fixed steps.
    mWorld->stepSimulation(dt, 0, dt);
    WriteBackAfterStep();
    // Follows the write-back, so whoever is told of a contact sees the transforms where the step
    // left them.
    mContacts.Collect(*mDispatcher, mGameWorld.hierarchyVersion());
    mContacts.Dispatch(mGameWorld.time());
}

// ---------------------------------------------------------------------------------------------
// World settings

void PhysicsWorldImpl::SetGravity(const Vector3& g) {
    mGravity = g;
    mWorld->setGravity(ToBt(g));
    for (PhysicsProxy* proxy : mProxies) {
        if (proxy->kind == ProxyKind::Body) {
            // The gravity vector is not among the values ApplyBodySettings compares; this mass
            // makes it apply the settings again.
            proxy->rigidbody->mBuiltMass = -1.0f;
            ApplyBodySettings(*proxy->rigidbody, mLastStep);
            // Wakes resting bodies, which would otherwise not notice the new gravity.
            proxy->body()->activate(true);
        }
    }
}

void PhysicsWorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Each row has 32 bits, so a layer outside this range would index past the table or shift too
    // far.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        LogError(fmt::format("IgnoreLayerCollision: layers {} and {} must be in 0..31", a, b));
        return;
    }
    // Both rows are changed to keep the table symmetric: ignoring 3 and 5 clears bit 5 of row 3
    // and bit 3 of row 5.
    if (ignore) {
        mLayerMatrix[a] &= ~(1u << b);
        mLayerMatrix[b] &= ~(1u << a);
    } else {
        mLayerMatrix[a] |= 1u << b;
        mLayerMatrix[b] |= 1u << a;
    }
    for (PhysicsProxy* proxy : mProxies) {
        if (proxy->inWorld && (proxy->layer == a || proxy->layer == b)) {
            // Leaving and entering again makes Bullet form the pairs anew under the changed rule.
            ExtractProxy(*proxy);
            InsertProxy(*proxy);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries: brought up to date with what was enabled, then asked of the scene.

bool PhysicsWorldImpl::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                               int mask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    // Colliders enabled since the last step are built now, so the ray can hit them. Transforms
    // moved by code are not synced here; that waits for the next step.
    FlushPending();
    if (mProxies.empty()) return false;
    return mQueries->Raycast(origin, direction, maxDistance, mask, HitsTriggers(triggers), hit);
}

std::vector<RaycastHit> PhysicsWorldImpl::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                     float maxDistance, int mask,
                                                     QueryTriggerInteraction triggers) {
    FlushPending();
    if (mProxies.empty()) return {};
    return mQueries->RaycastAll(origin, direction, maxDistance, mask, HitsTriggers(triggers));
}

bool PhysicsWorldImpl::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                  float maxDistance, int mask, QueryTriggerInteraction triggers,
                                  RaycastHit* hit, const btCollisionObject* ignore) {
    FlushPending();
    if (mProxies.empty()) return false;
    return mQueries->SphereCast(origin, radius, direction, maxDistance, mask, HitsTriggers(triggers),
                               hit, ignore);
}

int PhysicsWorldImpl::OverlapSphere(const Vector3& position, float radius, int mask,
                                    QueryTriggerInteraction triggers, std::vector<Collider*>& out,
                                    size_t limit) {
    FlushPending();
    return mQueries->OverlapSphere(position, radius, mask, HitsTriggers(triggers), out, limit);
}

bool PhysicsWorldImpl::HitsTriggers(QueryTriggerInteraction q) const {
    // An explicit choice wins over the world's setting, which counts only for UseGlobal.
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

}  // namespace engine::detail
