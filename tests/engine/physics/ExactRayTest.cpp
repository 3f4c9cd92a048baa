// Rays answered in closed form against boxes, balls and capsules: the same colliders in the
// same order as Bullet's own ray test, on the surface itself where Bullet's convex cast stops
// up to a centimetre short.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A fixed stream of numbers, so that a failure can be replayed.
struct Stream {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct BulletHit {
    bool hit = false;
    float distance = 0.0f;
    Vector3 normal{0.0f};
    Collider* collider = nullptr;
};

// What Bullet's own ray test of the whole world gives for the same ray.
BulletHit BulletRay(const Vector3& origin, const Vector3& dir, float reach) {
    btDiscreteDynamicsWorld& bullet = detail::CurrentPhysics()->bullet();
    btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * reach);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    bullet.rayTest(from, to, cb);
    BulletHit result;
    if (!cb.hasHit()) return result;
    result.hit = true;
    result.distance = cb.m_closestHitFraction * reach;
    result.normal = detail::FromBt(cb.m_hitNormalWorld.normalized());
    detail::PhysicsProxy* proxy = detail::ProxyOf(cb.m_collisionObject);
    result.collider = proxy ? proxy->ColliderAt(0) : nullptr;
    return result;
}

struct ShapeCase {
    std::string name;
    void (*build)(TestWorld&);
};

GameObject* Placed(TestWorld& w, const Vector3& at, const Vector3& eulerDegrees,
                   const Vector3& scale = Vector3(1.0f)) {
    GameObject* go = w.Create("Shape");
    go->transform().SetPosition(at);
    go->transform().SetRotation(math::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
    go->transform().SetLocalScale(scale);
    return go;
}

// The hit lies on the collider's surface, its normal points straight out of it there, and
// the ray was entering.
void ExpectOnSurface(const Collider& c, const RaycastHit& hit, const Vector3& dir) {
    EXPECT_LT(glm::length(c.ClosestPoint(hit.point) - hit.point), 1e-4f);
    EXPECT_LT(glm::dot(hit.normal, dir), 0.0f);
    constexpr float kOut = 0.01f;
    Vector3 out = hit.point + hit.normal * kOut;
    EXPECT_NEAR(glm::length(c.ClosestPoint(out) - out), kOut, 1e-4f);
}

}  // namespace

// Many rays from outside through each kind of shape, turned, scaled and off-centre: hit or
// miss and the collider agree with Bullet's convex cast, the point is on the surface itself
// and Bullet's is within its own tolerance of it.
TEST(ExactRayTest, RaysAgreeWithBulletsOwnTestOnEveryExactShape) {
    const ShapeCase cases[] = {
        {"turned box",
         [](TestWorld& w) {
             auto* box = Placed(w, {0.3f, 0.2f, -0.1f}, {20, 35, -10})->AddComponent<BoxCollider>();
             box->SetSize({2.0f, 1.0f, 3.0f});
             box->SetCenter({0.2f, 0.0f, -0.3f});
         }},
        {"thin scaled box",
         [](TestWorld& w) {
             Placed(w, {0, 0, 0}, {0, 60, 15}, {3.0f, 0.1f, 2.0f})->AddComponent<BoxCollider>();
         }},
        {"ball",
         [](TestWorld& w) {
             auto* ball = Placed(w, {0.5f, -0.2f, 0.1f}, {0, 0, 0}, Vector3(1.5f))
                              ->AddComponent<SphereCollider>();
             ball->SetRadius(0.8f);
         }},
        {"upright capsule on a body",
         [](TestWorld& w) {
             GameObject* go = Placed(w, {0.1f, 0, 0.2f}, {10, 0, 25});
             auto* capsule = go->AddComponent<CapsuleCollider>();
             capsule->SetRadius(0.6f);
             capsule->SetHeight(3.0f);
             go->AddComponent<Rigidbody>()->isKinematic = true;
         }},
        {"sideways capsule",
         [](TestWorld& w) {
             auto* capsule = Placed(w, {0, 0.3f, 0}, {0, 40, 0})->AddComponent<CapsuleCollider>();
             capsule->SetDirection(0);
             capsule->SetRadius(0.4f);
             capsule->SetHeight(2.5f);
         }},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        TestWorld world;
        shape.build(world);
        world.Frames(1);
        Stream s{7};
        int hits = 0, differing = 0;
        for (int i = 0; i < 400; ++i) {
            // From a shell 6 m out towards a point near the middle: most hit, some miss.
            Vector3 origin(s.Between(-1, 1), s.Between(-1, 1), s.Between(-1, 1));
            origin = math::Normalized(origin) * 6.0f;
            Vector3 aim(s.Between(-1.8f, 1.8f), s.Between(-1.8f, 1.8f), s.Between(-1.8f, 1.8f));
            Vector3 dir = math::Normalized(aim - origin);
            RaycastHit hit;
            bool got = Physics::Raycast(origin, dir, hit, 12.0f);
            BulletHit expected = BulletRay(origin, dir, 12.0f);
            if (got != expected.hit) {
                // Bullet's cast also stops within about a centimetre of a surface it passes, and
                // now and then reports a ball or capsule it misses altogether: where the two
                // differ, ours must be right.
                ++differing;
                if (got) {
                    ExpectOnSurface(*hit.collider, hit, dir);
                } else {
                    Collider& c = *expected.collider;
                    for (int k = 0; k <= 2000; ++k) {
                        Vector3 p = origin + dir * (12.0f * k / 2000);
                        ASSERT_GT(glm::length(c.ClosestPoint(p) - p), 0.0f) << "ray " << i;
                    }
                }
                continue;
            }
            if (!got) continue;
            ++hits;
            EXPECT_EQ(hit.collider, expected.collider) << "ray " << i;
            ExpectOnSurface(*hit.collider, hit, dir);
            // Bullet's point is short of ours by at most its centimetre, across the surface.
            EXPECT_LE(expected.distance, hit.distance + 1e-4f) << "ray " << i;
            Vector3 bulletPoint = origin + dir * expected.distance;
            EXPECT_LT(glm::length(hit.collider->ClosestPoint(bulletPoint) - bulletPoint), 0.011f);
        }
        EXPECT_GT(hits, 50);
        EXPECT_LE(differing, 8);
    }
}

// Boxes, balls and capsules in a row with a mesh and a two-collider body among them: every hit
// comes in Bullet's order and the nearest is the one Bullet picks, whichever path answered it.
TEST(ExactRayTest, MixedShapesKeepBulletsOrderAndTheClosestHit) {
    TestWorld world;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Placed(world, {0, 0, 2}, {-90, 0, 0})->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    Placed(world, {0, 0, 4}, {0, 0, 0})->AddComponent<BoxCollider>();
    Placed(world, {0, 0, 6}, {0, 0, 0})->AddComponent<SphereCollider>();
    GameObject* pair = Placed(world, {0, 0, 8}, {0, 0, 0});
    pair->AddComponent<BoxCollider>()->SetCenter({0, 0, -0.5f});
    pair->AddComponent<SphereCollider>()->SetCenter({0, 0, 0.5f});
    pair->AddComponent<Rigidbody>()->isKinematic = true;
    Placed(world, {0, 0, 10}, {0, 0, 0})->AddComponent<CapsuleCollider>();
    world.Frames(1);

    for (Vector3 origin : {Vector3(0.1f, 0.2f, -3.0f), Vector3(-0.2f, 0.1f, 14.0f)}) {
        Vector3 dir(0, 0, origin.z < 0 ? 1.0f : -1.0f);
        auto all = Physics::RaycastAll(origin, dir, 20.0f);
        ASSERT_GE(all.size(), 5u);
        for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);
        for (const RaycastHit& h : all) {
            // The mesh and the two-collider body are Bullet's to answer, within its tolerance.
            if (h.collider->shape().kind != ColliderShape::Kind::Mesh &&
                !h.collider->attachedRigidbody())
                ExpectOnSurface(*h.collider, h, dir);
        }
        BulletHit expected = BulletRay(origin, dir, 20.0f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, dir, hit, 20.0f));
        EXPECT_EQ(hit.collider, expected.collider);
        EXPECT_EQ(hit.collider, all[0].collider);
        EXPECT_NEAR(hit.distance, expected.distance, 0.011f);
        EXPECT_EQ(hit.distance, all[0].distance);
    }
}

// Bullet's cast stops short of large surfaces by up to a few centimetres (its tolerance is
// absolute, its arithmetic float): a floor two kilometres wide is hit where its top is.
TEST(ExactRayTest, AWideFloorIsHitAtItsSurface) {
    TestWorld world;
    GameObject* floor = Placed(world, {0, -0.5f, 0}, {0, 0, 0});
    floor->AddComponent<BoxCollider>()->SetSize({2000, 1, 2000});
    world.Frames(1);
    Stream s{11};
    for (int i = 0; i < 50; ++i) {
        Vector3 origin(s.Between(-25, 25), 9.0f, s.Between(-25, 25));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, {0, -1, 0}, hit, 10.0f));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
        EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
        EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    }
}
