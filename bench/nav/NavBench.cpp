// Navigation agents per frame: 50 agents on a 200 x 200 m mesh strewn with obstacles, walking
// to random destinations (re-planned on arrival) or all chasing one moving target (a new plan
// every frame, as the enemies do); and the mesh build itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"

using namespace engine;

namespace {

constexpr int kAgents = 50;
constexpr float kHalf = 100.0f;  // the floor is 200 x 200 m
constexpr int kObstacles = 120;
constexpr float kFrame = 1.0f / 60.0f;

// A small fixed generator: the same level and trips on every run.
struct Lcg {
    uint32_t state = 12345;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

struct Level {
    Level() {
        SetLogEcho(false);
        world = std::make_unique<World>();
        auto* floor = world->CreateGameObject("Floor")->AddComponent<NavMeshSource>();
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->size = {2 * kHalf, 1, 2 * kHalf};
        for (int i = 0; i < kObstacles; ++i) {
            auto* box = world->CreateGameObject("Block")->AddComponent<NavMeshSource>();
            box->transform().SetPosition({random.Next(-90, 90), 1.5f, random.Next(-90, 90)});
            box->transform().SetEulerAngles({0, random.Next(0, 90), 0});
            box->size = {random.Next(2, 12), 3, random.Next(2, 12)};
        }
        NavMesh::Build(*world);
        for (int i = 0; i < kAgents; ++i) {
            auto* agent = world->CreateGameObject("Enemy")->AddComponent<NavMeshAgent>();
            agent->Warp(Vector3(random.Next(-95, 95), 0, random.Next(-95, 95)));
            agent->speed = 6.0f;
            agent->stoppingDistance = 1.0f;
            agents.push_back(agent);
        }
        nav = &NavMesh::Of(*world);
        world->Frame(kFrame);  // starts everything
    }
    Vector3 RandomPoint() { return {random.Next(-95, 95), 0, random.Next(-95, 95)}; }
    // A new random destination for every agent that has arrived.
    void SendArrivedAgentsOn() {
        for (NavMeshAgent* a : agents) {
            if (a->remainingDistance() <= a->stoppingDistance + 0.1f) a->SetDestination(RandomPoint());
        }
    }

    std::unique_ptr<World> world;
    NavMesh* nav = nullptr;
    std::vector<NavMeshAgent*> agents;
    Lcg random;
};

// The agents' share of a frame: moving all 50 along their paths.
void BM_AgentsWalkToRandomDestinations(benchmark::State& state) {
    Level level;
    for (NavMeshAgent* a : level.agents) a->SetDestination(level.RandomPoint());
    for (auto _ : state) {
        level.nav->AfterUpdate();
        state.PauseTiming();
        level.SendArrivedAgentsOn();
        state.ResumeTiming();
    }
    state.SetLabel("50 agents, per frame");
}
BENCHMARK(BM_AgentsWalkToRandomDestinations)->Unit(benchmark::kMicrosecond);

// Every agent follows a target that moves every frame (as the enemies follow the train and
// the player): whole frames, so the periodic fresh plans are counted.
void BM_FrameWithAgentsChasingAMovingTarget(benchmark::State& state) {
    Level level;
    float t = 0.0f;
    for (auto _ : state) {
        t += kFrame;
        Vector3 target(60.0f * std::cos(t * 0.3f), 0, 60.0f * std::sin(t * 0.3f));
        for (NavMeshAgent* a : level.agents) a->SetDestination(target);
        level.world->Frame(kFrame);
    }
    state.SetLabel("50 agents, per frame");
}
BENCHMARK(BM_FrameWithAgentsChasingAMovingTarget)->Unit(benchmark::kMicrosecond);

// The worst case: a target out of reach (on top of a block), so every fresh plan searches
// the whole mesh.
void BM_FrameWithAgentsChasingAnUnreachableTarget(benchmark::State& state) {
    Level level;
    NavMeshHit hit;
    Vector3 target(0, 3.0f, 0);
    // The top of the block nearest the middle: walkable, but nothing climbs up there.
    for (float r = 0; r < 90 && !NavMesh::SamplePosition(target, hit, 0.5f); r += 1.0f) {
        target = {r, 3.0f, r};
    }
    for (auto _ : state) {
        for (NavMeshAgent* a : level.agents) a->SetDestination(target);
        level.world->Frame(kFrame);
        target.x += 0.01f;
    }
    state.SetLabel("50 agents, per frame");
}
BENCHMARK(BM_FrameWithAgentsChasingAnUnreachableTarget)->Unit(benchmark::kMicrosecond);

// The whole frame of the engine with the walking agents in it.
void BM_FrameWithWalkingAgents(benchmark::State& state) {
    Level level;
    for (NavMeshAgent* a : level.agents) a->SetDestination(level.RandomPoint());
    for (auto _ : state) {
        level.world->Frame(kFrame);
        state.PauseTiming();
        level.SendArrivedAgentsOn();
        state.ResumeTiming();
    }
    state.SetLabel("50 agents, per frame");
}
BENCHMARK(BM_FrameWithWalkingAgents)->Unit(benchmark::kMicrosecond);

// Building the 200 x 200 m mesh from its 121 boxes (uncached).
void BM_BuildMesh(benchmark::State& state) {
    Level level;
    NavGeometry geometry;
    level.nav->Gather(geometry);
    for (auto _ : state) {
        auto built = NavMeshBuilder::Build(geometry, level.nav->settings());
        benchmark::DoNotOptimize(built);
    }
    state.SetLabel(std::to_string(level.nav->polygonCount()) + " polygons");
}
BENCHMARK(BM_BuildMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
