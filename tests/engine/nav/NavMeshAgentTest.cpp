// Agents on a built navigation mesh: walking around a wall, braking at the stopping distance,
// unreachable destinations, and the mesh's own queries and rebuild rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

NavMeshSource* AddBox(TestWorld& w, const char* name, Vector3 position, Vector3 size) {
    auto* box = w.CreateWith<NavMeshSource>(name);
    box->transform().SetPosition(position);
    box->size = size;
    return box;
}

// A 40 x 40 m floor split by a 20 m wall across its middle, open at both ends.
void BuildWalledFloor(TestWorld& w) {
    AddBox(w, "Floor", {0, -0.05f, 0}, {40, 0.1f, 40});
    AddBox(w, "Wall", {0, 1.5f, 0}, {20, 3, 1});
}

NavMeshAgent* SpawnAgent(TestWorld& w, Vector3 at) {
    auto* agent = w.CreateWith<NavMeshAgent>("Enemy");
    agent->transform().SetPosition(at);
    return agent;
}

}  // namespace

TEST(NavMeshAgent, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    TestWorld w;
    BuildWalledFloor(w);
    NavMeshAgent* agent = SpawnAgent(w, {0, 0, -8});
    agent->stoppingDistance = 1.0f;
    const Vector3 goal(0, 0, 8);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    // The way round is much longer than the 16 m straight through the wall.
    float remaining = agent->remainingDistance();
    EXPECT_GT(remaining, 24.0f);

    bool crossedOutsideTheWall = true;
    for (int i = 0; i < 20 * 60; ++i) {
        float z = agent->transform().position().z;
        w.Frames(1);
        Vector3 p = agent->transform().position();
        if ((z < 0) != (p.z < 0) && std::fabs(p.x) < 10.0f) crossedOutsideTheWall = false;
        if (i % 30 == 29 && agent->velocity() != Vector3(0.0f)) {
            EXPECT_LT(agent->remainingDistance(), remaining) << "frame " << i;
            remaining = agent->remainingDistance();
        }
    }
    EXPECT_TRUE(crossedOutsideTheWall);
    Vector3 end = agent->transform().position();
    float toGoal = std::hypot(end.x - goal.x, end.z - goal.z);
    EXPECT_LE(toGoal, 1.0f + 0.05f);
    EXPECT_GT(toGoal, 0.5f) << "braked at the stopping distance, not at the goal";
    EXPECT_LE(agent->remainingDistance(), 1.0f + 0.05f);
    EXPECT_NEAR(math::Magnitude(agent->velocity()), 0.0f, 1e-3f);
}

TEST(NavMeshAgent, SteersWithinItsSpeedAndStopsWhenTold) {
    TestWorld w;
    BuildWalledFloor(w);
    NavMeshAgent* agent = SpawnAgent(w, {-15, 0, -15});
    agent->speed = 5.0f;
    agent->acceleration = 10.0f;
    ASSERT_TRUE(agent->SetDestination({15, 0, -15}));
    w.Frames(6);
    // Still speeding up: a tenth of a second at 10 m/s² is about 1 m/s.
    EXPECT_NEAR(math::Magnitude(agent->velocity()), 1.0f, 0.2f);
    w.Seconds(1.0);
    EXPECT_NEAR(math::Magnitude(agent->velocity()), 5.0f, 0.05f);
    // It faces the way it walks.
    EXPECT_GT(agent->transform().forward().x, 0.9f);

    agent->Stop();
    w.Seconds(1.0);
    Vector3 stoppedAt = agent->transform().position();
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
    w.Seconds(1.0);
    EXPECT_EQ(agent->transform().position(), stoppedAt);
    agent->Resume();
    w.Seconds(1.0);
    EXPECT_GT(agent->transform().position().x, stoppedAt.x + 1.0f);
}

TEST(NavMeshAgent, FollowsATargetThatMovesEveryFrame) {
    TestWorld w;
    BuildWalledFloor(w);
    NavMeshAgent* agent = SpawnAgent(w, {0, 0, -8});
    agent->speed = 6.0f;
    agent->stoppingDistance = 1.5f;
    // The target walks along the far side of the wall, then round its end to our side.
    Vector3 target(-15, 0, 6);
    for (int i = 0; i < 12 * 60; ++i) {
        if (i < 6 * 60)
            target.x += 5.0f / 60.0f;  // to x = 15
        else if (target.z > -6)
            target.z -= 3.0f / 60.0f;  // round the wall's end
        ASSERT_TRUE(agent->SetDestination(target)) << "frame " << i;
        float z = agent->transform().position().z;
        w.Frames(1);
        Vector3 p = agent->transform().position();
        ASSERT_FALSE((z < 0) != (p.z < 0) && std::fabs(p.x) < 10.0f)
            << "through the wall, frame " << i;
    }
    w.Seconds(3.0);
    Vector3 p = agent->transform().position();
    EXPECT_LT(std::hypot(p.x - target.x, p.z - target.z), 1.5f + 0.1f);
    EXPECT_NEAR(agent->remainingDistance(), std::hypot(p.x - target.x, p.z - target.z), 0.1f);
}

// Two callers sending one agent two destinations in turn, every frame: each answer is the one
// an agent standing there gets when asked once, also after the agent has moved on.
TEST(NavMeshAgent, TwoDestinationsInTurnPlanAsIfEachWereAskedOnce) {
    TestWorld w;
    BuildWalledFloor(w);
    const Vector3 destinations[] = {{0, 0, 8}, {15, 0, -15}};
    NavMeshAgent* agent = SpawnAgent(w, {-2, 0, -8});
    agent->Stop();
    auto askedOnce = [&](const Vector3& target, int i) {
        NavMeshAgent* fresh = SpawnAgent(w, agent->transform().position());
        ASSERT_TRUE(fresh->SetDestination(target)) << i;
        EXPECT_EQ(agent->destination(), fresh->destination()) << i;
        EXPECT_EQ(agent->remainingDistance(), fresh->remainingDistance()) << i;
        w.world().DestroyImmediate(&fresh->gameObject());
    };
    for (const Vector3& from : {Vector3(-2, 0, -8), Vector3(6, 0, -3)}) {
        ASSERT_TRUE(agent->Warp(from));
        for (int i = 0; i < 6; ++i) {
            const Vector3& target = destinations[i % 2];
            ASSERT_TRUE(agent->SetDestination(target)) << i;
            EXPECT_TRUE(agent->hasPath()) << i;
            askedOnce(target, i);
            w.Frames(1);
        }
    }
    // Walking on between the requests, the plans start where it stands.
    agent->Resume();
    for (int i = 0; i < 40; ++i) {
        const Vector3& target = destinations[i % 2];
        ASSERT_TRUE(agent->SetDestination(target)) << i;
        askedOnce(target, i);
        w.Frames(1);
    }
}

TEST(NavMeshAgent, AnUnreachableDestinationGoesAsNearAsTheMeshAllows) {
    TestWorld w;
    BuildWalledFloor(w);
    // A raised block whose top nobody can climb onto.
    AddBox(w, "Tower", {10, 2.5f, 10}, {6, 5, 6});
    struct Case {
        Vector3 target;
        float nearestWalkable;  // flat distance from the target to the closest walkable rim
        const char* what;
    };
    for (Case c : {Case{{0, 0, 35}, 15.0f, "off the floor's edge"},
                   Case{{10, 5, 10}, 3.0f, "on top of the tower"}}) {
        NavMeshAgent* agent = SpawnAgent(w, {0, 0, -10});
        ASSERT_TRUE(agent->SetDestination(c.target)) << c.what;
        w.Seconds(20.0);
        Vector3 p = agent->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 0.3f) << c.what;
        EXPECT_LT(agent->remainingDistance(), 0.05f) << c.what;
        EXPECT_NEAR(math::Distance(p, agent->destination()), 0.0f, 0.05f) << c.what;
        // Stands at the rim nearest the target (the rim keeps an agent's radius from edges).
        float flatDistance = std::hypot(p.x - c.target.x, p.z - c.target.z);
        EXPECT_LT(flatDistance, c.nearestWalkable + 1.2f) << c.what;
        w.world().DestroyImmediate(&agent->gameObject());
    }

    // Nowhere near the mesh: refused, and said once however often it is asked.
    NavMeshAgent* agent = SpawnAgent(w, {0, 0, -10});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(agent->SetDestination({500, 0, 500}));
    EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0, 0}));
    auto texts = w.LogTexts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) {
                                return t.find("no walkable point") != std::string::npos;
                            }),
              1);
    EXPECT_FALSE(agent->hasPath());
}

TEST(NavMesh, SamplesPositionsAndReusesAnIdenticalBuild) {
    TestWorld w;
    NavMeshAgent* early = SpawnAgent(w, {0, 0, 0});
    EXPECT_FALSE(early->SetDestination({1, 0, 1})) << "no geometry yet";
    EXPECT_FALSE(early->isOnNavMesh());

    BuildWalledFloor(w);
    ASSERT_TRUE(NavMesh::Build(w.world()));
    NavMesh& nav = NavMesh::Of(w.world());
    uint32_t generation = nav.generation();
    uint64_t hash = nav.contentHash();
    EXPECT_GT(nav.polygonCount(), 0);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1.0f, 5}, hit, 2.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.3f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.3f);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 10.0f, 5}, hit, 2.0f)) << "too far above";
    EXPECT_FALSE(hit.hit);

    // Same geometry: same mesh, agents keep their polygons.
    ASSERT_TRUE(NavMesh::Build(w.world()));
    EXPECT_EQ(nav.generation(), generation);
    EXPECT_EQ(nav.contentHash(), hash);
    // Moved geometry: a new mesh, and the old agent finds its feet on it.
    w.world().FindByPath("Wall")->transform().SetPosition({0, 1.5f, 5});
    ASSERT_TRUE(NavMesh::Build(w.world()));
    EXPECT_NE(nav.contentHash(), hash);
    EXPECT_TRUE(early->isOnNavMesh());
    EXPECT_TRUE(early->SetDestination({0, 0, 10}));
}

TEST(NavMesh, StaticCollidersOfMarkedObjectsAreWalkedOn) {
    TestWorld w;
    // A level root marked for navigation with its floor and wall as child colliders.
    GameObject* level = w.Create("Level");
    level->AddComponent<NavigationStatic>()->includeChildren = true;
    GameObject* floor = w.Create("Floor", level);
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* wall = w.Create("Wall", level);
    wall->transform().SetPosition({0, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->SetSize({20, 3, 1});
    ASSERT_TRUE(NavMesh::Build(w.world()));
    uint64_t hash = NavMesh::Of(w.world()).contentHash();

    // Neither a body's collider nor a trigger is fixed ground.
    GameObject* crate = w.Create("Crate", level);
    crate->transform().SetPosition({0, 0.5f, 10});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    GameObject* zone = w.Create("Zone", level);
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zone->GetComponent<BoxCollider>()->SetSize({10, 1, 10});
    ASSERT_TRUE(NavMesh::Build(w.world()));
    EXPECT_EQ(NavMesh::Of(w.world()).contentHash(), hash);

    NavMeshAgent* agent = SpawnAgent(w, {0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    EXPECT_GT(agent->remainingDistance(), 24.0f) << "the wall collider blocks the straight way";
    w.Seconds(15.0);
    Vector3 end = agent->transform().position();
    EXPECT_LT(std::hypot(end.x, end.z - 8.0f), 0.05f);
    EXPECT_NEAR(end.y, 0.0f, 0.25f) << "on the floor, within the mesh's height error";
}
