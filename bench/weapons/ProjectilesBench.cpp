// 500 live custom projectiles with auto-aim and custom gravity among 30 enemies, against the
// same world without projectiles: the frame cost of the projectiles. Prints the ratio at the
// end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/ShootingAi.h"
#include "game/weapons/CustomProjectiles.h"

using namespace engine;

namespace {

// Times World::Frame on three variants of one firing range: enemies alone, with homing
// projectiles, and with idle ones. Each case goes through Frame, which builds its world with
// MakeRange and warms it up before the timed loop. FastestReporter sees the results as they are
// reported and keeps the lowest time per case in gFastest, which main reads after the run to work
// out the extra cost per projectile.
constexpr int kEnemies = 30;
constexpr int kProjectiles = 500;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 60;
constexpr int kEnemyLayer = 0;
constexpr int kProjectileLayer = 2;  // "Ignore Raycast", as the game's projectiles

// A floor and 30 enemies on a ring; with `projectiles`, 500 homing projectiles above them,
// live (activated) and kept alive: no lifetime end, no contact limit, no touch explosion.
// `homing` false keeps the same projectiles hanging still, attributes off: the bookkeeping alone.
std::unique_ptr<World> MakeRange(bool projectiles, bool homing = true) {
    auto world = std::make_unique<World>();
    // Reseeded for every world, so each repetition, homing or idle, starts its projectiles from
    // the same places.
    Random::Seed(11);
    GameObject* floor = world->CreateGameObject("Floor");
    floor->SetLayer(8);
    // Half the floor's thickness of 1 down, so its top lies at y = 0 and the enemies, 2 high and
    // centred at y = 1, stand on it.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* enemy = world->CreateGameObject("Enemy");
        enemy->SetTag("Enemy");
        enemy->SetLayer(kEnemyLayer);
        float a = 6.2831853f * i / kEnemies;
        enemy->transform().SetPosition({30.0f * std::cos(a), 1.0f, 30.0f * std::sin(a)});
        enemy->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
        enemy->AddComponent<game::ShootingAi>();
    }
    if (!projectiles) return world;

    GameObject* templ = world->CreateTemplate("Rocket");
    templ->SetTag("Bullet");
    templ->SetLayer(kProjectileLayer);
    templ->transform().SetLocalScale(Vector3(0.2f));
    auto* body = templ->AddComponent<Rigidbody>();
    templ->AddComponent<SphereCollider>();
    templ->AddComponent<MeshRenderer>();
    templ->AddComponent<TrailRenderer>();
    auto* p = templ->AddComponent<game::CustomProjectiles>();
    p->activated = true;
    p->rb = body;
    p->useGravity = false;
    // A bit mask, not a layer number: 1 << 0 is 1, which leaves out the floor on layer 8 and the
    // projectiles on layer 2.
    p->whatIsEnemies = 1 << kEnemyLayer;
    p->explosionRange = 3.0f;
    p->maxLifetime = 1e9f;
    p->maxCollisions = 1 << 30;
    p->explodeOnTouch = false;
    // This flag and useCustomGravity follow `homing`, while the numbers beside them are set either
    // way, so the two projectile cases differ in these two switches alone.
    p->useSmoothAutoAim = homing;
    p->autoAimIntensity = 20.0f;
    p->autoAimDetectRange = 15.0f;
    p->autoAimStopRange = 0.0f;
    p->useCustomGravity = homing;
    p->gravityDirection = {0, -1, 0};
    p->gravityStrength = 2.0f;
    for (int i = 0; i < kProjectiles; ++i) {
        Vector3 at(Random::Range(-35.0f, 35.0f), Random::Range(2.0f, 12.0f),
                   Random::Range(-35.0f, 35.0f));
        world->Instantiate(*templ, at, math::kIdentity);
    }
    return world;
}

std::map<std::string, double> gFastest;

void Frame(benchmark::State& state, bool projectiles, bool homing = true) {
    std::unique_ptr<World> world = MakeRange(projectiles, homing);
    // 60 frames of 1/60 s: one second of game time passes untimed, which keeps the costs of the
    // first frames out of the figure.
    for (int i = 0; i < kWarmUpFrames; ++i) world->Frame(kFrame);
    for (auto _ : state) world->Frame(kFrame);
}

void BM_FrameWithoutProjectiles(benchmark::State& state) {
    Frame(state, false);
}
void BM_FrameWith500HomingProjectiles(benchmark::State& state) {
    Frame(state, true);
}
void BM_FrameWith500IdleProjectiles(benchmark::State& state) {
    Frame(state, true, false);
}

BENCHMARK(BM_FrameWithoutProjectiles)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameWith500HomingProjectiles)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameWith500IdleProjectiles)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the fastest repetition of each case (the machine is shared) and prints the ratio.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregate rows such as mean and standard
            // deviation. A small deviation would otherwise pass for the fastest time.
            if (run.run_type != Run::RT_Iteration) continue;
            double t = run.GetAdjustedRealTime();
            std::string name = run.run_name.function_name;
            // Looked up with find because operator[] would insert 0 for a new name, and no real
            // time is below that.
            auto it = gFastest.find(name);
            if (it == gFastest.end() || t < it->second) gFastest[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    SetLogEcho(false);
    benchmark::Initialize(&argc, argv);
    FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys must match the benchmark function names exactly. A case left out by a filter reads
    // as 0 here, and the check below then skips the summary.
    double without = gFastest["BM_FrameWithoutProjectiles"];
    double with = gFastest["BM_FrameWith500HomingProjectiles"];
    if (without > 0 && with > 0) {
        std::printf("\nfastest frame without projectiles: %.1f us\n", without);
        // For example, 900 us without and 1900 us with projectiles gives 1000 us more, or 2.00 us
        // each over 500. The unit holds because the cases are registered in microseconds.
        std::printf(
            "fastest frame with %d homing projectiles: %.1f us (%.1f us more, %.2f us each)\n",
            kProjectiles, with, with - without, (with - without) / kProjectiles);
        std::printf("fastest frame with %d idle projectiles: %.1f us\n", kProjectiles,
                    gFastest["BM_FrameWith500IdleProjectiles"]);
    }
    benchmark::Shutdown();
    return 0;
}
