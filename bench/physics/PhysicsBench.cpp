// The physics layer against raw Bullet on the same world: 500 static boxes, 200 falling balls,
// 1,000 steps, then 10,000 downward ray casts. Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "bench/peer/PeerRandom.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Builds the same world twice, straight on Bullet and through the engine, and times both with the
// same code. RawWorld and EngineWorld each offer Step, HeightSum and CastDown, so the BM_Step and
// BM_Raycast templates can run either one. The shared constants and position functions keep the
// worlds alike, and the counters show whether the results agree. RatioReporter keeps the fastest
// time of each benchmark by name, and main divides those times after the run.
constexpr int kBoxes = 500;
constexpr int kBalls = 200;
constexpr int kSteps = 1000;
constexpr int kRays = 10000;
constexpr float kStep = 0.02f;
constexpr float kFriction = 0.5f;
constexpr float kBounce = 0.5f;
constexpr float kDamping = 0.1f;

Vector3 BoxPosition(int i) { return {-24.0f + 2.0f * (i % 25), 0.5f, -23.75f + 2.5f * (i / 25)}; }

// Same seed and same draw order, x, z, y, as the balls of the peer scene. Both worlds call this,
// so their balls start in the same places.
std::vector<Vector3> BallPositions() {
    peer::Lcg rng(1001);
    std::vector<Vector3> out;
    for (int i = 0; i < kBalls; ++i) {
        float x = rng.Between(-25, 25), z = rng.Between(-25, 25), y = rng.Between(5, 15);
        out.push_back({x, y, z});
    }
    return out;
}

// The second member of each point holds a world z, which is why CastDown passes p.y as z. The
// first 100 points match the rays of the peer scene's first step.
std::vector<Vector2> RayPoints() {
    peer::Lcg rng(4004);
    std::vector<Vector2> out;
    for (int i = 0; i < kRays; ++i) {
        float x = rng.Between(-25, 25), z = rng.Between(-25, 25);
        out.push_back({x, z});
    }
    return out;
}

// Our damping is v *= 1 - drag * dt per step; Bullet's is v *= (1 - d)^dt.
float BulletDampingFor(float drag) { return 1.0f - std::pow(1.0f - drag * kStep, 1.0f / kStep); }

// --- raw Bullet -------------------------------------------------------------------------------

struct RawWorld {
    // Declaration order matters: members are destroyed in reverse, so the bodies go before the
    // shapes they point to, and the world before the solver, broadphase and dispatcher it uses.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is the 2000 x 1 x 2000 m box that EngineWorld sets by
    // full size.
    btBoxShape floorShape{btVector3(1000, 0.5f, 1000)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape{0.5f};
    // Owns the bodies. The pointers in balls and in the world stay valid as this vector grows,
    // because each body has its own allocation.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> balls;
    std::vector<btTransform> poses;  // what a game would copy out after each step

    // A mass of 0 makes a static body, which needs no inertia. No motion state is given, so poses
    // are read from the body itself.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        // Bullet multiplies the two sides: sqrt gives the same 0.5 per pair as ours.
        info.m_friction = std::sqrt(kFriction);
        info.m_restitution = std::sqrt(kBounce);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    explicit RawWorld(bool tuned = false) {
        world.setGravity(btVector3(0, -9.8f, 0));
        // Tuned: as our layer runs Bullet, boxes of sleeping and static objects are not redone.
        if (tuned) world.setForceUpdateAllAabbs(false);
        Add(&floorShape, 0, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxes; ++i) {
            Vector3 p = BoxPosition(i);
            Add(&boxShape, 0, btVector3(p.x, p.y, p.z));
        }
        for (const Vector3& p : BallPositions()) {
            btRigidBody* ball = Add(&ballShape, 1.0f, btVector3(p.x, p.y, p.z));
            ball->setDamping(BulletDampingFor(kDamping), BulletDampingFor(kDamping));
            balls.push_back(ball);
        }
        // Step writes poses by index, so it needs one slot per ball.
        poses.resize(balls.size());
    }
    // Runs before the members are destroyed, so the world lets go of each body while it still
    // exists.
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step() {
        // With 0 as the maximum of substeps, Bullet advances by exactly the time given, in one
        // step, without saving up or interpolating time.
        world.stepSimulation(kStep, 0, kStep);
        for (size_t i = 0; i < balls.size(); ++i) poses[i] = balls[i]->getWorldTransform();
    }
    double HeightSum() const {
        double sum = 0;
        for (const btRigidBody* b : balls) sum += b->getWorldTransform().getOrigin().y();
        return sum;
    }
    // A ray from 9 m down to -1 m at (x, z).
    bool CastDown(const Vector2& p, double& distance) const {
        btVector3 from(p.x, 9, p.y), to(p.x, -1, p.y);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        if (!cb.hasHit()) return false;
        // The fraction is of the 10 m ray: a box top at y = 1 is hit at 0.8, which gives 8 m. On a
        // miss distance is left unset.
        distance = cb.m_closestHitFraction * 10.0;
        return true;
    }
};

// Gives the tuned variant a default constructor, which the benchmark templates need.
struct TunedRawWorld : RawWorld {
    TunedRawWorld() : RawWorld(true) {}
};

// --- our layer --------------------------------------------------------------------------------

struct EngineWorld {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<Rigidbody*> balls;

    EngineWorld() {
        Physics::SetGravity({0, -9.8f, 0});
        auto material = [](Collider* c) {
            c->material.dynamicFriction = c->material.staticFriction = kFriction;
            c->material.bounciness = kBounce;
        };
        GameObject* floor = world->CreateGameObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        auto* floorBox = floor->AddComponent<BoxCollider>();
        floorBox->SetSize({2000, 1, 2000});
        material(floorBox);
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* box = world->CreateGameObject("Box");
            box->transform().SetPosition(BoxPosition(i));
            // The boxes and balls keep their colliders' default sizes, and the balls their default
            // mass. These have to equal the raw world's 1 m cubes, 0.5 m radius and mass of 1 for
            // the comparison to hold.
            material(box->AddComponent<BoxCollider>());
        }
        for (const Vector3& p : BallPositions()) {
            GameObject* ball = world->CreateGameObject("Ball");
            ball->transform().SetPosition(p);
            material(ball->AddComponent<SphereCollider>());
            auto* rb = ball->AddComponent<Rigidbody>();
            rb->drag = rb->angularDrag = kDamping;
            balls.push_back(rb);
        }
        world->Frame(0.0);  // starts the components
    }
    // Times a whole engine frame, so work of the frame outside the physics counts towards the
    // engine's figure too.
    void Step() { world->Frame(kStep); }
    double HeightSum() const {
        double sum = 0;
        for (const Rigidbody* b : balls) sum += b->transform().position().y;
        return sum;
    }
    // The same ray as the raw world's, through our layer.
    bool CastDown(const Vector2& p, double& distance) const {
        RaycastHit hit;
        if (!Physics::Raycast({p.x, 9, p.y}, {0, -1, 0}, hit, 10.0f, kAllLayers)) return false;
        distance = hit.distance;
        return true;
    }
};

// Needs at least one value, since it dereferences the smallest element.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

template <class W>
void BM_Step(benchmark::State& state) {
    SetLogEcho(false);
    double heights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new world for each iteration, because stepping changes it: a second pass over the same
        // one would time balls that have already fallen. Building it and tearing it down happen
        // while the clock is paused.
        auto w = std::make_unique<W>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) w->Step();
        state.PauseTiming();
        heights = w->HeightSum();
        w.reset();
        // The next pass begins by pausing again, and that needs a running timer.
        state.ResumeTiming();
    }
    state.counters["ball_y_sum"] = heights;
    // The flags turn this into the measured time divided by kSteps times the iterations, so it is
    // the time of one step.
    state.counters["ms_per_step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

// 10,000 downward rays over the settled world; `W::CastDown` answers one ray.
template <class W>
void BM_Raycast(benchmark::State& state) {
    SetLogEcho(false);
    W w;
    // Done before the timed loop, so the 20 s of falling and settling are not part of the ray
    // times.
    for (int i = 0; i < kSteps; ++i) w.Step();
    std::vector<Vector2> points = RayPoints();
    int hits = 0;
    double distances = 0;
    for (auto _ : state) {
        // Cleared on each pass, so the counters describe one set of 10,000 rays however many
        // iterations the library chooses.
        hits = 0;
        distances = 0;
        for (const Vector2& p : points) {
            if (double distance; w.CastDown(p, distance)) {
                ++hits;
                distances += distance;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.counters["distance_sum"] = distances;
}

// Each timing is the fastest of its repetitions: the least disturbed by other work on the
// machine.
void StepTimings(benchmark::internal::Benchmark* b) {
    // The iteration count is fixed because one iteration is already 1,000 steps. The library
    // computes aggregates such as "min" only from two or more repetitions.
    b->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
    b->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
}
void RaycastTimings(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(7);
    b->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
}

// These names are the keys that main looks up for the ratios, so both places have to change
// together.
BENCHMARK_TEMPLATE(BM_Step, RawWorld)->Name("Step/RawBullet")->Apply(StepTimings);
BENCHMARK_TEMPLATE(BM_Step, TunedRawWorld)->Name("Step/RawBulletTuned")->Apply(StepTimings);
BENCHMARK_TEMPLATE(BM_Step, EngineWorld)->Name("Step/Engine")->Apply(StepTimings);
BENCHMARK_TEMPLATE(BM_Raycast, RawWorld)->Name("Raycast/RawBullet")->Apply(RaycastTimings);
BENCHMARK_TEMPLATE(BM_Raycast, EngineWorld)->Name("Raycast/Engine")->Apply(RaycastTimings);

// Keeps each run's time so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The fastest repetition: the least disturbed by other work on the machine.
        for (const Run& run : runs) {
            // Has to match the statistic's name in StepTimings and RaycastTimings. Other
            // aggregates, such as the mean, are printed but not kept.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                // function_name is the plain name, without the iteration and repetition suffixes
                // shown in the table. The time is in the benchmark's own unit, so both sides of a
                // ratio must use the same one.
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* raw, double target) {
        auto a = reporter.times.find(ours), b = reporter.times.find(raw);
        // A benchmark left out by a command-line filter has no time, so its ratio is skipped.
        if (a == reporter.times.end() || b == reporter.times.end()) return;
        std::printf("RATIO %s / %s = %.3f (target <= %.2f)\n", ours, raw, a->second / b->second,
                    target);
    };
    // The target is printed beside the ratio and not enforced: missing it does not change the exit
    // code.
    ratio("Step/Engine", "Step/RawBullet", 1.15);
    ratio("Step/Engine", "Step/RawBulletTuned", 1.1);
    ratio("Raycast/Engine", "Raycast/RawBullet", 1.2);
    benchmark::Shutdown();
    return 0;
}
