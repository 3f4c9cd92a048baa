// What the enemies cost: a career level of the gameplay scene with its boss and 30 armed
// humanoids all chasing the on-foot player, against the same level with no enemies, one
// minute of game time each, in one run. Reports the frame cost of both, the enemies' share
// split into navigation, sphere tests, animation and their own logic, the physics step of the
// same frames, and the multiple of real time.
//
// Times are the game thread's processor time, so other programs on the machine do not
// inflate them. Bench-only systems either side of the physics and navigation systems time
// those; the sphere tests and the animation (animator steps and part poses) inside the
// enemies' own updates are timed again afterwards, as many as one frame makes, in the same
// world; a third run without the humanoids' character controllers gives what their
// pull-down sweeps cost; the enemies' own logic is what is left of their share.
#include <benchmark/benchmark.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/ShootingAi.h"
#include "game/enemies/ShootingAiTut.h"
#include "game/enemies/StatePose.h"

namespace {

using nlohmann::json;

constexpr int kHumanoids = 30;
constexpr int kLevel = 2;

// This thread's processor time: other programs sharing the machine do not count.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Buckets {
    double physicsStart = 0, navStart = 0;
    double physics = 0.0, nav = 0.0;
};
Buckets gBuckets;

double Since(double t) {
    return Now() - t;
}

template <int Order, bool Start>
class StepProbe final : public engine::WorldSystem {
public:
    void FixedStep(float) override {
        if (Order > 10) return;
        if (Start)
            gBuckets.physicsStart = Now();
        else
            gBuckets.physics += Since(gBuckets.physicsStart);
    }
    void AfterUpdate() override {
        if (Order < 100) return;
        if (Start)
            gBuckets.navStart = Now();
        else
            gBuckets.nav += Since(gBuckets.navStart);
    }
};
// Either side of the physics system (order 10) and the navigation system (order 200).
const bool kP0 = engine::RegisterSystem(
    9, [](engine::World&) { return std::make_unique<StepProbe<9, true>>(); });
const bool kP1 = engine::RegisterSystem(
    11, [](engine::World&) { return std::make_unique<StepProbe<9, false>>(); });
const bool kN0 = engine::RegisterSystem(
    199, [](engine::World&) { return std::make_unique<StepProbe<199, true>>(); });
const bool kN1 = engine::RegisterSystem(
    201, [](engine::World&) { return std::make_unique<StepProbe<201, false>>(); });

// A copy of the content whose gameplay scene has probes around "Levels" and, in the played
// level, the boss and 30 humanoids in a ring round the on-foot player (or no enemies at all).
std::string Content(bool withEnemies, bool withControllers) {
    namespace fs = std::filesystem;
    fs::path source = fs::path(IRONWAY_SOURCE_DIR) / "content";
    fs::path dir = fs::temp_directory_path() / (!withEnemies      ? "ironway_no_enemies_bench"
                                                : withControllers ? "ironway_enemies_bench"
                                                                  : "ironway_enemies_bench_no_cc");
    fs::create_directories(dir);
    fs::copy(source, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!withControllers) {
        // The humanoids without their character controllers: what their pull-down sweeps cost.
        std::ifstream soldierIn(source / "templates" / "Soldier.json");
        json soldier = json::parse(soldierIn);
        json kept = json::array();
        for (const json& c : soldier["root"]["components"]) {
            if (c["type"] != "CharacterController") kept.push_back(c);
        }
        soldier["root"]["components"] = kept;
        soldier["root"]["components"][1]["fields"].erase("cc");
        std::ofstream(dir / "templates" / "Soldier.json") << soldier.dump();
    }
    std::ifstream in(source / "scenes" / "Gameplay.json");
    json scene = json::parse(in);
    json objects = json::array();
    for (json& root : scene["objects"]) {
        if (root["name"] == "GamePlayManager") {
            for (json& component : root["components"]) {
                if (component["type"] != "GameManager") continue;
                component["fields"].erase("spider");
                component["fields"].erase("spiderEnemy");
            }
        }
        if (root["name"] == "Levels") {
            for (json& level : root["children"]) {
                json kept = json::array();
                for (json& child : level["children"]) {
                    if (child["name"].get<std::string>().rfind("EnemyPlace", 0) != 0)
                        kept.push_back(child);
                }
                level["children"] = kept;
            }
            if (withEnemies) {
                json& played = root["children"][kLevel - 1]["children"];
                // The player stands at (70, 1, 8): a ring 50 m out, inside sight, outside attack.
                played.push_back(
                    {{"name", "Boss"},
                     {"template", "SpiderBoss"},
                     {"position", {70, 1.5, 90}},
                     {"components",
                      json::array({{{"type", "ShootingAiTut"},
                                    {"fields", {{"sightRange", 300}, {"attackRange", 0}}}}})}});
                for (int i = 0; i < kHumanoids; ++i) {
                    double a = 2.0 * 3.14159265358979 * i / kHumanoids;
                    played.push_back(
                        {{"name", "Humanoid" + std::to_string(i)},
                         {"template", "Soldier"},
                         {"position", {70 + 50 * std::cos(a), 0.9, 8 + 50 * std::sin(a)}},
                         {"components",
                          json::array({{{"type", "ShootingAi"},
                                        {"fields", {{"sightRange", 300}, {"attackRange", 0}}}}})}});
                }
            }
            objects.push_back(root);
            continue;
        }
        objects.push_back(root);
    }
    scene["objects"] = objects;
    std::ofstream(dir / "scenes" / "Gameplay.json") << scene.dump();
    std::ofstream(dir / "scenes" / "build.json")
        << R"([{"index": 3, "name": "3. Gameplay", "file": "scenes/Gameplay.json"}])";
    return dir.string();
}

struct Result {
    double frame = 0, physics = 0, nav = 0, wall = 0;
    double sphere = 0, animation = 0;
    int chasing = 0;
    std::string error;
};

Result Play(bool withEnemies, bool withControllers = true) {
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kFrames = 60 * 60;
    engine::SetLogEcho(false);
    engine::SetContentDir(Content(withEnemies, withControllers));
    engine::PlayerPrefs::OpenInMemory();
    engine::PlayerPrefs::SetInt("MODE", 0);
    engine::PlayerPrefs::SetInt("SelectedLevel", kLevel);
    engine::PlayerPrefs::SetInt("CurrentLevel", kLevel);
    auto world = std::make_unique<engine::World>();
    Result r;
    auto loaded = engine::SceneManager::current().LoadSceneNow(3);
    if (!loaded) {
        r.error = loaded.error();
        return r;
    }
    world->Frame(kFrame);  // the navigation mesh is built on the first frame: not counted
    gBuckets = Buckets{};
    double start = Now();
    for (int i = 0; i < kFrames; ++i) world->Frame(kFrame);
    r.wall = Since(start);
    r.frame = r.wall / kFrames;
    r.physics = gBuckets.physics / kFrames;
    r.nav = gBuckets.nav / kFrames;

    // The sphere tests and animator steps the enemies made each frame, timed again.
    std::vector<engine::Vector3> places;
    std::vector<engine::Animator*> animators;
    for (auto* ai :
         engine::GameObject::Find("Levels")->GetComponentsInChildren<game::ShootingAi>()) {
        places.push_back(ai->transform().position());
        animators.push_back(ai->animator.get());
        r.chasing += ai->isChasing ? 1 : 0;
    }
    for (auto* boss :
         engine::GameObject::Find("Levels")->GetComponentsInChildren<game::ShootingAiTut>()) {
        places.push_back(boss->transform().position());
        animators.push_back(boss->Animator.get());
        r.chasing += boss->playerInSightRange ? 1 : 0;
    }
    const int mask = engine::LayerMask::GetMask("Player");
    constexpr int kRepeats = 2000;
    double t = Now();
    int hits = 0;
    for (int k = 0; k < kRepeats; ++k) {
        for (const engine::Vector3& p : places) {
            hits += engine::Physics::CheckSphere(p, 300.0f, mask);
            hits += engine::Physics::CheckSphere(p, 0.0f, mask);
        }
    }
    benchmark::DoNotOptimize(hits);
    r.sphere = Since(t) / kRepeats;
    std::vector<game::StatePose*> poses =
        engine::GameObject::Find("Levels")->GetComponentsInChildren<game::StatePose>();
    t = Now();
    for (int k = 0; k < kRepeats; ++k) {
        for (engine::Animator* a : animators) {
            if (a) a->Advance(static_cast<float>(kFrame));
        }
        for (game::StatePose* pose : poses) pose->LateUpdate();
    }
    r.animation = Since(t) / kRepeats;
    world.reset();
    return r;
}

void BM_EnemiesChasing(benchmark::State& state) {
    for (auto _ : state) {
        Result empty = Play(false);
        Result full = Play(true);
        Result sweepless = Play(true, false);
        if (!empty.error.empty() || !full.error.empty()) {
            state.SkipWithError((empty.error + full.error).c_str());
            return;
        }
        auto us = [](double seconds) { return seconds * 1e6; };
        const double enemies = full.frame - empty.frame;
        const double nav = full.nav - empty.nav;
        // What is left of the enemies' share once the measured parts are taken out: their
        // own updates, the humanoids' controller sweeps, the agents' planning.
        const double sweeps = full.frame - sweepless.frame;
        const double logic =
            enemies - nav - full.sphere - full.animation - sweeps - (full.physics - empty.physics);
        state.counters["frame_us_no_enemies"] = us(empty.frame);
        state.counters["frame_us_enemies"] = us(full.frame);
        state.counters["enemies_us"] = us(enemies);
        state.counters["nav_us"] = us(nav);
        state.counters["sphere_us"] = us(full.sphere);
        state.counters["animation_us"] = us(full.animation);
        state.counters["logic_us"] = us(logic);
        state.counters["controller_sweeps_us"] = us(sweeps);
        state.counters["physics_us"] = us(full.physics);
        state.counters["physics_us_no_enemies"] = us(empty.physics);
        state.counters["enemies_over_physics"] =
            (enemies - (full.physics - empty.physics)) / full.physics;
        state.counters["realtime_x_enemies"] = 60.0 / full.wall;
        state.counters["realtime_x_no_enemies"] = 60.0 / empty.wall;
        state.counters["in_sight"] = full.chasing;
    }
}
BENCHMARK(BM_EnemiesChasing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
