// Bodies, colliders, queries and contact reports of the physics world.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Counts what the engine reports to one object.
class ContactLog : public Component {
public:
    // A report can come without contact points, so the normal is read only when there is one. The
    // latest object touched replaces the one before it in other.
    void OnCollisionEnter(Collision& c) override {
        ++enters;
        if (c.contactCount() > 0) firstNormal = c.GetContact(0).normal;
        other = c.gameObject();
    }
    void OnCollisionStay(Collision&) override { ++stays; }
    void OnCollisionExit(Collision&) override { ++exits; }
    void OnTriggerEnter(Collider&) override { ++triggerEnters; }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }

    // The counts are never reset, so the tests compare totals: a second crossing of a zone is
    // expected to read 2, not 1.
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    Vector3 firstNormal{0.0f};
    GameObject* other = nullptr;
};

// The fixture is built anew for each test, so bodies and colliders do not carry over. The helpers
// return what the tests go on to use: the body of a ball, but the object of a floor or a box.
class PhysicsTest : public ::testing::Test {
protected:
    // The box is 1 m thick and centred at y = -0.5, so its top is y = 0 and a ball of radius 0.5
    // rests with its centre at 0.5.
    GameObject* Floor() {
        GameObject* floor = world.Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        return floor;
    }
    // No frame runs in here, so a caller can still switch gravity off or set a speed before the
    // first physics step.
    Rigidbody* Ball(const std::string& name, const Vector3& at, float radius = 0.5f) {
        GameObject* ball = world.Create(name);
        ball->transform().SetPosition(at);
        ball->AddComponent<SphereCollider>()->SetRadius(radius);
        return ball->AddComponent<Rigidbody>();
    }
    // No body is added, so the box is static unless the caller adds one. It keeps its default size
    // of one unit, and the distances in the tests count on its faces lying 0.5 from its centre.
    GameObject* Box(const std::string& name, const Vector3& at, int layer = 0) {
        GameObject* box = world.Create(name);
        box->SetLayer(layer);
        box->transform().SetPosition(at);
        box->AddComponent<BoxCollider>();
        return box;
    }

    TestWorld world;
};

TEST_F(PhysicsTest, DroppedBodyLandsOnTheFloorAndComesToRest) {
    Floor();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    // The fall of 2.5 m takes about 0.71 s, from sqrt(2 * 2.5 / 9.81). The remaining time lets the
    // ball settle and fall asleep.
    world.Seconds(4.0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(math::Magnitude(ball->velocity()), 0.05f);
    EXPECT_TRUE(ball->IsSleeping());
}

TEST_F(PhysicsTest, FloorContactReportsAnUpwardNormalOnEnterThenStaysUntilLifted) {
    Floor();
    Rigidbody* ball = Ball("Ball", {0, 1, 0});
    auto* log = ball->gameObject().AddComponent<ContactLog>();
    // The ball drops 0.5 m in about 0.32 s. That leaves some 0.68 s of contact, or about 34 steps
    // at 50 a second, so more than 10 stays leaves ample slack.
    world.Seconds(1.0);
    // This has to stop the test on failure, because other is null until an enter has been
    // reported.
    ASSERT_EQ(log->enters, 1);
    EXPECT_GT(log->firstNormal.y, 0.99f);
    EXPECT_EQ(log->other->name(), "Floor");
    EXPECT_GT(log->stays, 10);
    EXPECT_EQ(log->exits, 0);
    // Moved by code: the body is teleported, not dragged back to where Bullet had it.
    ball->transform().SetPosition({0, 5, 0});
    // The exit is found by a physics step, and two frames hold at least one. They are also too
    // short for a fall of more than a few centimetres, so the height still shows whether the
    // teleport held.
    world.Frames(2);
    EXPECT_EQ(log->exits, 1);
    EXPECT_GT(ball->transform().position().y, 4.5f);
}

TEST_F(PhysicsTest, SwitchingToKinematicStopsTheFall) {
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    // Half a second of free fall is about 1.23 m, which puts the ball near 8.8 and clearly under
    // the 9.0 checked below.
    world.Seconds(0.5);
    float heightWhenFrozen = ball->transform().position().y;
    EXPECT_LT(heightWhenFrozen, 9.0f);
    ball->isKinematic = true;
    world.Seconds(1.0);
    // The height is compared to float precision, not with a tolerance: even one step of gravity
    // would show.
    EXPECT_FLOAT_EQ(ball->transform().position().y, heightWhenFrozen);
    ball->isKinematic = false;
    world.Seconds(0.5);
    // A fall from rest covers about 1.2 m in this time, so the margin of 0.5 holds whether or not
    // the body kept the speed it had before it was frozen.
    EXPECT_LT(ball->transform().position().y, heightWhenFrozen - 0.5f);
}

TEST_F(PhysicsTest, RaycastsHonourLayerMasksAndTheIgnoreRaycastLayer) {
    // The near faces lie at z = 4.5 for Near, 2.5 for Hidden and 9.5 for Far. Hidden is the
    // closest but sits on the layer that the default mask leaves out, so a ray without a mask must
    // report Near.
    Box("Near", {0, 0, 5}, 8);
    Box("Hidden", {0, 0, 3}, Layers::kIgnoreRaycast);
    Box("Far", {0, 0, 10}, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // A mask of bit 0 passes over Near on layer 8 as well as Hidden and reaches Far. With all
    // layers set, Hidden comes back as the closest hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "Hidden");
    // A length of 4 ends before Near's face at 4.5. It does cross Hidden, which the default mask
    // still leaves out.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));

    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "Far");

    // A ball swept along the same line stops where its surface meets the box.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    // The distance is the path of the ball's centre, 4.5 - 0.5 = 4.0, while the hit point lies on
    // the box's face at 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    // Beside the boxes: a thin ray misses, a fat ball grazes the near one.
    EXPECT_FALSE(Physics::Raycast(Ray({0.8f, 0, 0}, {0, 0, 1}), hit));
    // Near reaches to x = 0.5, so a line at x = 0.8 passes 0.3 beside it, which is within the
    // ball's radius of 0.5.
    EXPECT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, RaysFromInsideAColliderDoNotHitIt) {
    // The player's camera sits inside the player's own capsule: its aim ray must pass out.
    GameObject* player = world.Create("Player");
    player->AddComponent<CapsuleCollider>();
    player->AddComponent<Rigidbody>()->useGravity = false;
    Box("Target", {0, 0, 5});
    Ball("Ball", {0, 0, -5})->useGravity = false;
    RaycastHit hit;
    // No frame has run yet: queries are expected to see colliders that were added just before.
    ASSERT_TRUE(Physics::Raycast({0, 0.2f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Target");
    // The ray starts at the ball's centre and leads away from everything else, so leaving the ball
    // through its far side must not count as a hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, -1}, hit));
    // The start at z = 4.9 is inside Target, which spans 4.5 to 5.5, so Target is left out. Player
    // and Ball are entered from outside and count, the nearer one first.
    auto all = Physics::RaycastAll({0, 0, 4.9f}, {0, 0, -1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Player");
    EXPECT_EQ(all[1].collider->gameObject().name(), "Ball");
}

TEST_F(PhysicsTest, OverlapSphereFindsExactlyTheCollidersInRangeInCreationOrder) {
    // Unit boxes at growing distances; a radius-3 ball reaches the faces of the first three
    // (face distances 0.5, 1.5 and 2.5) and misses the fourth (3.5).
    GameObject* far = Box("D", {4, 0, 0});
    GameObject* c = Box("C", {3, 0, 0});
    GameObject* a = Box("A", {1, 0, 0});
    // The boxes are created as D, C, A, B, which is neither by distance nor by name. The expected
    // result C, A, B can therefore come only from the order of creation. B alone is on layer 9,
    // for the mask check below.
    GameObject* b = Box("B", {2, 0, 0}, 9);
    auto found = Physics::OverlapSphere({0, 0, 0}, 3.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(&found[0]->gameObject(), c);
    EXPECT_EQ(&found[1]->gameObject(), a);
    EXPECT_EQ(&found[2]->gameObject(), b);
    // The inverted mask clears the bit of layer 9, so B drops out and C and A remain.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f, ~(1 << 9)).size(), 2u);
    // A corner just out of reach: exact geometry, not the box's bounding sphere.
    EXPECT_FALSE(Physics::CheckSphere({5.5f, 1.0f, 1.0f}, 1.0f / std::sqrt(2.0f) - 0.01f,
                                      1 << 0));
    // This small sphere lies wholly inside D and touches none of its faces, yet it counts as an
    // overlap.
    EXPECT_TRUE(Physics::CheckSphere({4, 0, 0}, 0.1f));
    (void)far;
}

TEST_F(PhysicsTest, TriggerEnterAndExitFireOncePerCrossing) {
    GameObject* zone = world.Create("Zone");
    zone->transform().SetPosition({0, 0, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    // The zone has no body of its own. The mover's body is enough for both objects to be told of
    // the crossing.
    auto* zoneLog = zone->AddComponent<ContactLog>();

    Rigidbody* mover = Ball("Mover", {-5, 0, 0});
    mover->useGravity = false;
    mover->SetVelocity({5, 0, 0});
    auto* moverLog = mover->gameObject().AddComponent<ContactLog>();
    world.Seconds(2.5);  // crosses the zone once, from x = -5 to x = 7.5
    EXPECT_EQ(zoneLog->triggerEnters, 1);
    EXPECT_EQ(zoneLog->triggerExits, 1);
    // With a radius of 0.5 the ball touches the zone from x = -1.5 to 1.5. At 5 m/s these 3 m take
    // 0.6 s, or about 30 steps.
    EXPECT_GT(zoneLog->triggerStays, 5);
    EXPECT_EQ(moverLog->triggerEnters, 1);
    EXPECT_EQ(moverLog->triggerExits, 1);
    EXPECT_EQ(moverLog->enters, 0);  // a trigger stops nothing and is no collision
    EXPECT_NEAR(mover->velocity().x, 5.0f, 1e-3f);

    // A static collider in a trigger reports nothing: neither side has a body.
    Box("Crate", {0, 0, 0});
    world.Frames(5);
    EXPECT_EQ(zoneLog->triggerEnters, 1);

    // A kinematic body moved by its transform (a train on its track) and a character
    // controller walking through report as well.
    GameObject* train = Box("Train", {0, 0, -5});
    // The body is what gets the train reported where the crate is not. Being kinematic, it goes
    // where its transform is put.
    train->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* walker = world.Create("Walker");
    walker->transform().SetPosition({0.8f, 0, 5});  // beside the crate, inside the zone's width
    auto* cc = walker->AddComponent<CharacterController>();
    // At x = 0.8 this radius spans 0.6 to 1.0, which clears the crate's side at 0.5 and stays
    // within the zone's edge at 1.
    cc->radius = 0.2f;
    cc->height = 1.0f;
    for (int i = 1; i <= 120; ++i) {
        // The train covers 10 m in 120 small moves with a frame after each, so physics steps see
        // it inside the zone. A single jump from -5 to 5 would skip the crossing. It ends outside,
        // so the exit is due as well.
        train->transform().SetPosition({0, 0, -5.0f + 10.0f * i / 120.0f});
        world.Frames(1);
    }
    EXPECT_EQ(zoneLog->triggerEnters, 2);
    EXPECT_EQ(zoneLog->triggerExits, 2);
    for (int i = 1; i <= 120; ++i) {
        // Move takes an offset, not a place: 120 of them bring the walker from z = 5 to z = -5.
        cc->Move({0, 0, -10.0f / 120.0f});
        world.Frames(1);
    }
    EXPECT_EQ(zoneLog->triggerEnters, 3);
    EXPECT_EQ(zoneLog->triggerExits, 3);
}

TEST_F(PhysicsTest, ExplosionPushesAwayFromTheCentreAndNotBeyondItsRadius) {
    Rigidbody* east = Ball("East", {2, 0, 0});
    Rigidbody* north = Ball("North", {0, 0, 3});
    // Even the nearest point of this ball is 7.5 from the centre, beyond the radius of 5, so it
    // must keep a speed of exactly zero.
    Rigidbody* distant = Ball("Distant", {-8, 0, 0});
    for (Rigidbody* rb : {east, north, distant}) rb->useGravity = false;
    for (Rigidbody* rb : {east, north, distant}) rb->AddExplosionForce(100.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    // No frame runs between the push and the checks. The impulse must change the velocity at once,
    // and no drag or step has altered the numbers compared here.
    EXPECT_GT(east->velocity().x, 0.0f);
    EXPECT_NEAR(east->velocity().y, 0.0f, 1e-5f);
    EXPECT_GT(north->velocity().z, 0.0f);
    // Falls off with the distance to the ball's surface: 1.5 of 5 and 2.5 of 5.
    EXPECT_NEAR(east->velocity().x, 100.0f * (1.0f - 1.5f / 5.0f), 1e-2f);
    // East gets 100 * 0.7 = 70 and North 100 * 0.5 = 50. Impulse turns into speed one to one here,
    // which holds for a mass of 1.
    EXPECT_NEAR(north->velocity().z, 100.0f * (1.0f - 2.5f / 5.0f), 1e-2f);
    EXPECT_EQ(distant->velocity(), Vector3(0.0f));

    // An upward modifier aims the push from below the centre.
    Rigidbody* lifted = Ball("Lifted", {2, 0, 0});
    lifted->useGravity = false;
    // The calls above pass 0 for the modifier and get a level push. With 2 the same place gets an
    // upward part too.
    lifted->AddExplosionForce(100.0f, {0, 0, 0}, 5.0f, 2.0f, ForceMode::Impulse);
    EXPECT_GT(lifted->velocity().y, 0.0f);
}


TEST_F(PhysicsTest, MaterialsCombineByTheHigherPriorityMode) {
    // When the two modes differ, the one later in the order average, minimum, multiply, maximum
    // decides. For 0.2 and 0.8 these modes give 0.5, 0.2, 0.16 and 0.8, so each result shows which
    // one was used.
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.8f, PhysicMaterialCombine::Average,
                                            PhysicMaterialCombine::Average), 0.5f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.8f, PhysicMaterialCombine::Average,
                                            PhysicMaterialCombine::Minimum), 0.2f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.8f, PhysicMaterialCombine::Minimum,
                                            PhysicMaterialCombine::Multiply), 0.16f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.8f, PhysicMaterialCombine::Multiply,
                                            PhysicMaterialCombine::Maximum), 0.8f);

    // The projectile's material: friction by minimum, bounciness by maximum, against a
    // plain floor (average, 0.6 friction, no bounce).
    GameObject* floor = Floor();
    // The ball's lowest point starts at 2.5 - 0.5 = 2 m above the floor, which is the height used
    // for the impact speed below.
    Rigidbody* ball = Ball("Ball", {0, 2.5f, 0});
    auto* sphere = ball->gameObject().GetComponent<SphereCollider>();
    sphere->material.bounciness = 0.8f;
    sphere->material.dynamicFriction = 0.1f;
    sphere->material.frictionCombine = PhysicMaterialCombine::Minimum;
    sphere->material.bounceCombine = PhysicMaterialCombine::Maximum;
    auto& floorMaterial = floor->GetComponent<BoxCollider>()->material;
    // The ball's modes outrank the floor's average: the smaller of 0.1 and 0.6 is 0.1, and the
    // larger of 0.8 and 0 is 0.8.
    EXPECT_FLOAT_EQ(PhysicMaterial::CombineFriction(sphere->material, floorMaterial), 0.1f);
    EXPECT_FLOAT_EQ(PhysicMaterial::CombineBounciness(sphere->material, floorMaterial), 0.8f);
    // Falls 2 m onto the floor: comes back up with about 0.8 of its impact speed.
    float best = 0.0f;
    // The frame of the bounce is not known in advance, so the highest upward speed over two
    // seconds is kept. While the ball falls its speed is negative and best stays 0.
    for (int i = 0; i < 60 * 2; ++i) {
        world.Frames(1);
        best = std::max(best, ball->velocity().y);
    }
    // A fall from rest ends at sqrt(2 * g * h), here sqrt(39.24) or about 6.26 m/s, so the ball
    // should leave the floor at about 5.0.
    float impact = std::sqrt(2.0f * 9.81f * 2.0f);
    EXPECT_NEAR(best / impact, 0.8f, 0.08f);
}

TEST_F(PhysicsTest, ChildCollidersJoinTheirBodyAndDisabledCollidersLeaveTheWorld) {
    Floor();
    Rigidbody* cart = Ball("Cart", {0, 3, 0});
    GameObject* wheel = world.Create("Wheel", &cart->gameObject());
    wheel->transform().SetLocalPosition({0, -1, 0});
    auto* wheelCollider = wheel->AddComponent<SphereCollider>();
    // The wheel has no body of its own, so its collider belongs to its parent's. This must hold
    // before any step has run.
    EXPECT_EQ(wheelCollider->attachedRigidbody(), cart);
    world.Seconds(3.0);
    // Rests on the child's ball, which sits a metre below the body.
    EXPECT_NEAR(cart->transform().position().y, 1.5f, 0.05f);

    RaycastHit hit;
    // The ray at y = 0.5 goes through the middle of the resting wheel. The hit names the wheel's
    // collider as the part struck, but gives the body and transform of the cart that owns it.
    EXPECT_TRUE(Physics::Raycast({5, 0.5f, 0}, {-1, 0, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider, wheelCollider);
    EXPECT_EQ(hit.rigidbody(), cart);
    EXPECT_EQ(hit.transform(), &cart->transform());
    // The collider must be gone at once, since no frame runs before the ray. The cart's own ball
    // spans y = 1 to 2 at this moment and is above the ray; without the wheel it then sinks to
    // rest at 0.5.
    wheel->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({5, 0.5f, 0}, {-1, 0, 0}, 10.0f));
    world.Seconds(1.0);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.05f);

    // A static crate put under the cart by code rides with it from the next step.
    GameObject* crate = Box("Crate", {10, 0.5f, 0});
    // These frames let the crate enter the world as a static collider first. The new parent then
    // has to move it over to the cart's body, which is a different path from being a child from
    // the start.
    world.Frames(2);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    crate->transform().SetParent(&cart->transform());
    world.Frames(2);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), cart);
}

TEST_F(PhysicsTest, CharacterControllerSlidesAlongAWallAndStandsOnTheFloor) {
    Floor();
    GameObject* wall = Box("Wall", {0, 1, 2});
    // Scaling the unit box gives a wall from x = -5 to 5 and y = 0 to 2, with its near face at z =
    // 2 - 0.5 = 1.5.
    wall->transform().SetLocalScale({10, 2, 1});
    GameObject* walker = world.Create("Walker");
    walker->transform().SetPosition({0, 1.05f, 0});
    auto* cc = walker->AddComponent<CharacterController>();
    // Walk diagonally into the wall: the forward part is stopped, the sideways part slides.
    for (int i = 0; i < 60; ++i) {
        // Each move goes 0.05 m along x and z and 0.1 m down, the last to keep the walker pressed
        // to the floor. Unhindered it would reach 3 m both ways in 60 frames, so x should come
        // close to that while z is held by the wall.
        cc->Move(Vector3(1, 0, 1) * (3.0f / 60.0f) + Vector3(0, -0.1f, 0));
        world.Frames(1);
    }
    Vector3 p = walker->transform().position();
    EXPECT_LT(p.z, 1.5f - 0.5f + 0.02f);  // wall face at z = 1.5, capsule radius 0.5
    // Together with the bound above this places the walker against the wall: it neither sank in
    // nor stopped well short of it.
    EXPECT_GT(p.z, 0.9f);
    EXPECT_GT(p.x, 2.5f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(p.y, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, TriangleMeshTerrainStopsBodiesAndRays) {
    // A 20 x 20 m ground of two triangles, tilted by its vertices: y = 0.1 x.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-10, -1, -10}, {10, 1, -10}, {10, 1, 10}, {-10, -1, 10}};
    // The order of the corners decides which side a triangle faces. For 0, 2, 1 the edges (20, 2,
    // 20) and (20, 2, 0) have the cross product (-40, 400, 0), which points up, and 0, 3, 2 gives
    // the same. Scaled to length 1 its y is about 0.995, hence the bound of 0.99 on the hit
    // normal.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject* terrain = world.Create("Terrain");
    terrain->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_EQ(hit.collider->gameObject().name(), "Terrain");
    // The ground at x = 5 is at y = 0.5. A centre at 1.0 is about 0.5 away and within reach of
    // 0.6, while one at 2.0 is about 1.5 away.
    EXPECT_TRUE(Physics::CheckSphere({5, 1.0f, 0}, 0.6f));
    EXPECT_FALSE(Physics::CheckSphere({5, 2.0f, 0}, 0.6f));

    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    ball->freezeRotation = true;  // slides, does not roll away
    world.Seconds(0.5);
    EXPECT_GT(ball->transform().position().y, 0.4f);
}

TEST_F(PhysicsTest, KinematicMoverPushesABallAndDestroyedBodiesLeaveTheWorld) {
    Floor();
    GameObject* pusher = Box("Pusher", {-3, 0.5f, 0});
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    for (int i = 1; i <= 60; ++i) {
        // The target advances 4 m in 60 small moves, about 4 m/s, so the pusher meets the ball and
        // shoves it along instead of jumping past it.
        rb->MovePosition({-3.0f + 4.0f * i / 60.0f, 0.5f, 0});
        world.Frames(1);
    }
    // The ball must not hold a kinematic body back: it ends on its last target, -3 + 4 = 1.
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
    Vector3 where = ball->transform().position();
    EXPECT_GT(where.x, 1.95f);  // pusher face at 1.5, ball radius 0.5

    // The ball's centre is about 0.5 above the floor and at least 0.45 from the pusher, so a probe
    // of 0.1 can touch only the ball. The same probe after the destruction then shows that its
    // shape is gone.
    EXPECT_TRUE(Physics::CheckSphere(where, 0.1f));
    Destroy(&ball->gameObject());
    world.Frames(1);
    EXPECT_FALSE(Physics::CheckSphere(where, 0.1f));
}

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBallAtAThinWall) {
    // 150 m/s covers 3 m a step: a 0.2 m wall is skipped unless the ball is swept.
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        // Each mode gets a world of its own, so the wall and ball of the first run cannot affect
        // the second.
        TestWorld local;
        GameObject* wall = local.Create("Wall");
        wall->transform().SetPosition({0, 0, 5});
        wall->AddComponent<BoxCollider>()->SetSize({10, 10, 0.2f});
        GameObject* ball = local.Create("Shot");
        ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = mode;
        rb->SetVelocity({0, 0, 150});
        // Twelve frames are 0.2 s, or 30 m at this speed, so an unstopped ball ends far behind the
        // wall. In steps of 3 m it goes from z = 3 to z = 6 and is never found between the wall's
        // faces at 4.9 and 5.1.
        local.Frames(12);
        bool stopped = ball->transform().position().z < 5.0f;
        // Both outcomes are expected: the discrete ball has to pass through, which shows that the
        // sweep is what stops the other.
        EXPECT_EQ(stopped, mode == CollisionDetectionMode::Continuous);
    }
}

TEST_F(PhysicsTest, CharacterControllerClimbsLowStepsOnly) {
    struct Case {
        float step;
        bool climbed;
    };
    // The two heights lie on either side of what a controller with its default settings can climb.
    for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        TestWorld local;
        GameObject* floor = local.Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        GameObject* step = local.Create("Step");
        step->transform().SetPosition({0, c.step / 2, 5});  // from z = 2 to 8
        step->AddComponent<BoxCollider>()->SetSize({10, c.step, 6});
        GameObject* walker = local.Create("Walker");
        walker->transform().SetPosition({0, 1.02f, 0});
        auto* cc = walker->AddComponent<CharacterController>();
        for (int i = 0; i < 90; ++i) {
            // Ninety moves of 0.05 m make 4.5 m, enough to get past the step's face at z = 2 but
            // not to its far end at 8. The downward part keeps the walker on whatever it stands
            // on.
            cc->Move(Vector3(0, -0.2f, 3.0f / 60.0f));
            local.Frames(1);
        }
        Vector3 p = walker->transform().position();
        // A walker of radius 0.5 held by the face stays near z = 1.5, so 2.5 separates the two
        // outcomes clearly. On top of the low step its centre rests at 1.0 + 0.2 = 1.2.
        EXPECT_EQ(p.z > 2.5f, c.climbed) << "step " << c.step << " at z " << p.z;
        EXPECT_NEAR(p.y, 1.0f + (c.climbed ? c.step : 0.0f), 0.05f) << "step " << c.step;
        EXPECT_TRUE(cc->isGrounded());
    }
}

TEST_F(PhysicsTest, NotANumberFromCodeIsRefusedAndTheWorldKeepsWorking) {
    Floor();
    Rigidbody* ball = Ball("Ball", {-3, 2, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Arithmetic with such a value yields another one, so a single accepted call would spoil the
    // body's state for good. The landing checked below shows that neither call got through.
    ball->AddForce({nan, 0, 0}, ForceMode::Impulse);
    ball->SetVelocity({0, nan, 0});
    EXPECT_TRUE(world.Logged("\"Ball\": Rigidbody.AddForce ignores a value that is not a number"));
    GameObject* crate = Box("Crate", {3, 0.5f, 0});
    world.Frames(2);  // one step: the crate is built
    crate->transform().SetPosition({nan, 0, 0});
    Box("Spoilt", {nan, 0, 0});  // built from a bad pose: placed at the origin instead
    world.Seconds(2.0);
    // Had the height become NaN this would fail too, because a comparison with NaN is false.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));  // the crate stays where it was
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
}

TEST_F(PhysicsTest, ABodyLoadedFromASceneFileMovesAsItsFieldsSay) {
    auto roots = SceneLoader(world.world()).LoadSceneText(R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [50, 1, 50],
             "material": {"bounciness": 0.0, "dynamicFriction": 0.0, "frictionCombine": 1}}}]},
        {"name": "Puck", "position": [0, 0.25, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5],
             "material": {"dynamicFriction": 0.0, "frictionCombine": 1}}},
            {"type": "Rigidbody", "fields": {"velocity": [2, 0, 0], "freezeRotation": true}}]},
        {"name": "Held", "position": [0, 5, 5], "components": [
            {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]}
    ]})", "inline");
    ASSERT_TRUE(roots) << roots.error();
    // Loading and activating are separate steps, and the scene must have gone through both before
    // time runs.
    world.world().ActivateLoaded(roots.value());
    world.Seconds(1.0);
    GameObject* puck = world.world().FindByPath("Puck");
    // No friction: it slides on at its loaded speed.
    EXPECT_NEAR(puck->transform().position().x, 2.0f, 0.1f);
    // The position alone could hide a change of speed on the way, so the loaded velocity is
    // checked after the slide as well.
    EXPECT_NEAR(puck->GetComponent<Rigidbody>()->velocity().x, 2.0f, 0.05f);
    // Held has nothing below it and does not switch gravity off; the loaded isKinematic field is
    // what keeps it at y = 5.
    EXPECT_FLOAT_EQ(world.world().FindByPath("Held")->transform().position().y, 5.0f);
}

TEST_F(PhysicsTest, BodyFieldsAreRegisteredForScenesAndDumps) {
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    ball->SetVelocity({1, 2, 3});
    const TypeInfo* type = Registry::Get().Find("Rigidbody");
    ASSERT_NE(type, nullptr);
    // Scene texts refer to fields by these strings, as the loading tests do with velocity and
    // mass, so renaming one breaks the scenes that use it.
    for (const char* name : {"mass", "drag", "angularDrag", "useGravity", "isKinematic",
                             "freezeRotation", "constraints", "velocity"}) {
        EXPECT_NE(type->FindField(name), nullptr) << name;
    }
    // The getter turns a vector into an array of three numbers. No frame has run since
    // SetVelocity, so gravity has not yet changed the 2 and the comparison can be exact.
    EXPECT_EQ(type->FindField("velocity")->get(ball), json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(type->FindField("isKinematic")->get(ball), false);
    const TypeInfo* sphere = Registry::Get().Find("SphereCollider");
    ASSERT_NE(sphere, nullptr);
    // The material is also a field of the box collider in the scene text above; here it must be
    // found under the sphere's type, next to the sphere's own radius.
    for (const char* name : {"isTrigger", "material", "center", "radius"}) {
        EXPECT_NE(sphere->FindField(name), nullptr) << name;
    }
}

}  // namespace

TEST_F(PhysicsTest, CollidersStandingStillFollowWhatCodeDoesToThemLater) {
    GameObject* rig = world.Create("Rig");
    GameObject* crate = Box("Crate", {0, 0.5f, 0});
    // The rig stands at the origin, so taking it as parent leaves the crate where it was.
    crate->transform().SetParent(&rig->transform());
    Rigidbody* cart = Ball("Cart", {0, 10, 20});
    // Kinematic, so the cart stays at y = 10 and the bumper can be found at that height at the
    // end.
    cart->isKinematic = true;
    GameObject* bumper = world.Create("Bumper", &cart->gameObject());
    bumper->transform().SetLocalPosition({0, 0, 2});
    bumper->AddComponent<BoxCollider>();
    // Ten frames without any change let the colliders come to a standstill in the world. The
    // changes below must still be noticed after that.
    world.Frames(10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);

    // Moved through its parent, then grown: the world follows from the next step.
    rig->transform().SetPosition({0, 0, 3});
    world.Frames(2);  // two frames hold at least one physics step
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, hit, 20.0f));
    // The crate's centre is now at z = 3, which puts its near face at 2.5.
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    crate->transform().SetLocalScale({1, 1, 3});
    world.Frames(2);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, hit, 20.0f));
    // Three times the depth gives a half depth of 1.5, so the face moves out to 3 - 1.5 = 1.5 with
    // the centre unchanged.
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);

    // A body's child collider moved on the body: the body's shape follows.
    bumper->transform().SetLocalPosition({0, 0, 5});
    world.Frames(2);
    ASSERT_TRUE(Physics::Raycast({0, 10, 40}, {0, 0, -1}, hit, 30.0f));
    // The ray comes from z = 40, so it meets the far face: cart at 20, offset 5, half a box 0.5.
    EXPECT_NEAR(hit.point.z, 25.5f, 1e-3f);

    // A listener added to the standing crate hears the ball that lands on it.
    auto* log = crate->AddComponent<ContactLog>();
    // The crate's top is at y = 1, so the ball falls 1.5 m to rest at 1.5. That takes about 0.55 s
    // and fits into the second.
    Ball("Ball", {0, 3, 3});
    world.Seconds(1.0);
    EXPECT_EQ(log->enters, 1);
}

// A massless body once flew off to 1.6e19 at the first push: such a mass is refused.
TEST_F(PhysicsTest, AMassOfZeroOrLessIsRefusedNamingTheField) {
    // The last value is positive and a valid JSON number, but far beyond the largest float, about
    // 3.4e38.
    for (const char* mass : {"0", "-2", "1e300"}) {
        std::string text = std::string(R"({"objects": [{"name": "Body", "components": [
            {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"mass": )") + mass + "}}]}]}";
        auto roots = SceneLoader(world.world()).LoadSceneText(text, "inline");
        ASSERT_FALSE(roots) << mass;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with this path. Component 1 is the Rigidbody, the second entry in the list.
        EXPECT_EQ(roots.error().rfind("inline: /objects/0/components/1/fields/mass: ", 0), 0u)
            << roots.error();
    }
    auto roots = SceneLoader(world.world()).LoadSceneText(
        R"({"objects": [{"name": "Body", "components": [{"type": "Rigidbody", "fields": {"mass": 0.5}}]}]})",
        "inline");
    ASSERT_TRUE(roots) << roots.error();
    // A positive mass below 1 is accepted and stored as written, so the refusal is not simply of
    // small values.
    EXPECT_FLOAT_EQ(roots.value()[0]->GetComponent<Rigidbody>()->mass, 0.5f);
}
