// Static colliders: left alone by the step until something about them changes, and many of
// them made at once go into the physics together.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class NoReferences final : public FieldContext {
public:
    void ResolveObject(const std::string&, std::function<void(GameObject*)>) override {}
    GameObject* FindNow(const std::string&) override { return nullptr; }
};

// Counts the colliders that enter a trigger.
class EnterCount : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};

bool HitsFrom(const Vector3& above) {
    return Physics::Raycast(above, {0, -1, 0}, 20.0f);
}

}  // namespace

// Each change to a built static collider reaches the queries after the next step; before
// it, they still see the collider as it was.
TEST(StaticColliders, EveryKindOfChangeReachesTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(GameObject& holder, GameObject& box)> change;
    };
    const Case cases[] = {
        {"moved",
         [](GameObject&, GameObject& box) {
             box.transform().SetPosition({5, 0, 0});
         }},
        {"moved with its parent",
         [](GameObject& holder, GameObject&) {
             holder.transform().SetPosition({5, 0, 0});
         }},
        {"grown with its grandparent's scale",
         [](GameObject& holder, GameObject&) {
             holder.transform().parent()->SetLocalScale({12, 1, 1});
         }},
        {"resized in code",
         [](GameObject&, GameObject& box) {
             box.GetComponent<BoxCollider>()->SetSize({12, 1, 1});
         }},
        {"moved off its object in code",
         [](GameObject&, GameObject& box) {
             box.GetComponent<BoxCollider>()->SetCenter({5, 0, 0});
         }},
        {"resized by name",
         [](GameObject&, GameObject& box) {
             auto* c = box.GetComponent<BoxCollider>();
             NoReferences none;
             Registry::Get().Find(*c)->FindField("size")->set(c, nlohmann::json{12, 1, 1}, none);
         }},
        {"parented elsewhere",
         [](GameObject&, GameObject& box) {
             GameObject* other = GameObject::Find("Elsewhere");
             box.transform().SetParent(&other->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        TestWorld world;
        GameObject* top = world.Create("Top");
        GameObject* holder = world.Create("Holder", top);
        GameObject* box = world.Create("Box", holder);
        box->AddComponent<BoxCollider>();
        world.Create("Elsewhere")->transform().SetPosition({5, 0, 0});
        // Another static collider that stays put, and a ball that keeps the world awake.
        world.Create("Wall")->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        GameObject::Find("Wall")->transform().SetPosition({-5, 0, 0});
        world.Create("Ball")->AddComponent<Rigidbody>()->useGravity = false;
        world.Frames(2);
        const Vector3 probe(5, 10, 0);
        ASSERT_FALSE(HitsFrom(probe)) << c.what;
        c.change(*holder, *box);
        EXPECT_FALSE(HitsFrom(probe)) << c.what << ": seen before the step";
        world.Frames(1);
        EXPECT_TRUE(HitsFrom(probe)) << c.what;
        EXPECT_TRUE(HitsFrom({-5, 10, 0})) << c.what << ": the unchanged wall";
        // And back again after a second change of the same kind.
        box->transform().SetParent(&holder->transform(), false);
        box->transform().SetLocalPosition({0, 0, 0});
        holder->transform().SetPosition({0, 0, 0});
        top->transform().SetLocalScale({1, 1, 1});
        box->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
        box->GetComponent<BoxCollider>()->SetCenter({0, 0, 0});
        world.Frames(1);
        EXPECT_FALSE(HitsFrom(probe)) << c.what << ": changed back";
    }
}

// Bullet pairs by layer when a pair forms: a floor put on a layer the ball ignores lets it
// through from the next step.
TEST(StaticColliders, ALayerChangeReformsThePairs) {
    TestWorld world;
    GameObject* floor = world.Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* ball = world.Create("Ball");
    ball->transform().SetPosition({0, 1.5f, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(0, 9);
    world.Frames(3);
    floor->SetLayer(9);
    world.Seconds(1.5);
    EXPECT_LT(ball->transform().position().y, -2.0f);
}

// A floor of 1,600 tiles made in one frame: a ball falling before they came lands on them, a
// trigger on a body standing still among them hears them arrive, rays find the right tile, and
// a tile moved or destroyed afterwards is seen where it went.
TEST(StaticColliders, ManyMadeAtOnceActAsIfMadeOneByOne) {
    TestWorld world;
    GameObject* ballObject = world.Create("Ball");
    ballObject->transform().SetPosition({0.3f, 3, 0.2f});
    ballObject->AddComponent<SphereCollider>();
    Rigidbody* ball = ballObject->AddComponent<Rigidbody>();
    GameObject* zone = world.Create("Zone");
    zone->transform().SetPosition({10, -0.5f, 10});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetIsTrigger(true);
    zoneBox->SetSize({2.5f, 0.5f, 0.5f});  // over three tiles
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    auto* entered = zone->AddComponent<EnterCount>();
    world.Frames(1);
    for (int x = -20; x < 20; ++x) {
        for (int z = -20; z < 20; ++z) {
            GameObject* tile = world.Create("Tile " + std::to_string(x) + " " + std::to_string(z));
            tile->transform().SetPosition({float(x), -0.5f, float(z)});
            tile->AddComponent<BoxCollider>();
        }
    }
    world.Seconds(3.0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(entered->enters, 3);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({7.2f, 5, -3.4f}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Tile 7 -3");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);

    GameObject* moved = GameObject::Find("Tile 7 -3");
    moved->transform().SetPosition({7, 1.5f, -3});
    Destroy(GameObject::Find("Tile -9 4"));
    world.Frames(1);
    ASSERT_TRUE(Physics::Raycast({7.2f, 5, -3.4f}, {0, -1, 0}, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({-9.0f, 5, 4.0f}, {0, -1, 0}, 20.0f));

    // A second ball dropped later lands on the batch as well.
    GameObject* second = world.Create("Second");
    second->transform().SetPosition({-12.4f, 2, 15.1f});
    second->AddComponent<SphereCollider>();
    Rigidbody* secondBody = second->AddComponent<Rigidbody>();
    world.Seconds(3.0);
    EXPECT_NEAR(secondBody->transform().position().y, 0.5f, 0.03f);
}

// Floors of one size share their shape in the physics; each still bounces a ball by its own
// material.
TEST(StaticColliders, EqualCollidersKeepTheirOwnMaterials) {
    TestWorld world;
    Rigidbody* balls[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* floor = world.Create(i == 0 ? "Springy" : "Dead");
        floor->transform().SetPosition({20.0f * i, -0.5f, 0});
        auto* box = floor->AddComponent<BoxCollider>();
        box->SetSize({4, 1, 4});
        if (i == 0) {
            box->material.bounciness = 1.0f;
            box->material.bounceCombine = PhysicMaterialCombine::Maximum;
        }
        GameObject* ball = world.Create(i == 0 ? "Bouncer" : "Lander");
        ball->transform().SetPosition({20.0f * i, 3, 0});
        ball->AddComponent<SphereCollider>();
        balls[i] = ball->AddComponent<Rigidbody>();
    }
    world.Seconds(0.8);  // both have landed
    float highest[2] = {0, 0};
    for (int f = 0; f < 30; ++f) {
        world.Frames(1);
        for (int i = 0; i < 2; ++i) {
            highest[i] = std::max(highest[i], balls[i]->transform().position().y);
        }
    }
    EXPECT_GT(highest[0], 1.5f) << "the springy floor throws its ball back up";
    EXPECT_LT(highest[1], 0.6f) << "the dead floor keeps its ball";
}
