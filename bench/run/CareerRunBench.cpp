// A whole career run headless: level 1 of the gameplay scene, the train at full throttle
// along the track for 10 minutes of game time, in one run. Reports the multiple of real
// time, the cost of one frame split into run controller, train, spline, on-foot player,
// physics and engine, and the peak resident memory after the first minute and at the end.
// The multiple of real time and the frame are also given by processor time (`cpu_`), which
// other work on a shared machine does not stretch.
//
// The split comes from probes: bench-only components put between the scene's roots (the
// engine dispatches a phase in hierarchy order) and bench-only systems either side of the
// physics system. Nothing in the game is instrumented.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/run/TrainManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

enum Phase { kFixed, kUpdate, kLate, kPhases };
// Probe i measures the roots between probe i - 1 and itself.
constexpr int kProbes = 6;

struct Buckets {
    Clock::time_point last[kPhases];
    double seconds[kPhases][kProbes] = {};
    Clock::time_point physicsStart;
    double physics = 0.0;
    long marks = 0;  // probe and physics time stamps taken, for their own cost
};
Buckets gBuckets;

class RunProbe : public engine::Component {
public:
    int index = 0;
    void FixedUpdate() override { Mark(kFixed); }
    void Update() override { Mark(kUpdate); }
    void LateUpdate() override { Mark(kLate); }

private:
    void Mark(Phase phase) {
        Clock::time_point now = Clock::now();
        gBuckets.marks += 2;
        if (index > 0) {
            gBuckets.seconds[phase][index] +=
                std::chrono::duration<double>(now - gBuckets.last[phase]).count();
        }
        gBuckets.last[phase] = Clock::now();
    }
};
IRONWAY_COMPONENT(RunProbe) { r.field("index", &RunProbe::index); }

// Either side of the physics system (order 10) in every fixed step.
class BeforePhysics final : public engine::WorldSystem {
public:
    void FixedStep(float) override {
        gBuckets.marks += 2;
        gBuckets.physicsStart = Clock::now();
    }
};
class AfterPhysics final : public engine::WorldSystem {
public:
    void FixedStep(float) override {
        gBuckets.physics += std::chrono::duration<double>(Clock::now() - gBuckets.physicsStart).count();
    }
};
const bool kBefore = engine::RegisterSystem(9, [](engine::World&) { return std::make_unique<BeforePhysics>(); });
const bool kAfter = engine::RegisterSystem(11, [](engine::World&) { return std::make_unique<AfterPhysics>(); });

json Probe(int index) {
    return {{"name", "Probe" + std::to_string(index)},
            {"components", json::array({{{"type", "RunProbe"}, {"fields", {{"index", index}}}}})}};
}

// A copy of the content with probes between the gameplay scene's roots:
// [P0] GamePlayManager [P1] ... Track [P2] Train [P3] PlayerObj [P4] everything else [P5].
std::string ProbedContent() {
    namespace fs = std::filesystem;
    fs::path source = fs::path(IRONWAY_SOURCE_DIR) / "content";
    fs::path dir = fs::temp_directory_path() / "ironway_career_bench";
    // The rest of the content (templates, layers) as it is; the scene and build table replaced.
    fs::create_directories(dir);
    fs::copy(source, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(source / "scenes" / "Gameplay.json");
    json scene = json::parse(in);
    json probed = json::array();
    probed.push_back(Probe(0));
    for (const json& root : scene["objects"]) {
        if (root["name"] == "Train") probed.push_back(Probe(2));
        probed.push_back(root);
        if (root["name"] == "GamePlayManager") probed.push_back(Probe(1));
        if (root["name"] == "Train") probed.push_back(Probe(3));
        if (root["name"] == "PlayerObj") probed.push_back(Probe(4));
    }
    probed.push_back(Probe(5));
    scene["objects"] = probed;
    std::ofstream(dir / "scenes" / "Gameplay.json") << scene.dump();
    std::ofstream(dir / "scenes" / "build.json")
        << R"([{"index": 3, "name": "3. Gameplay", "file": "scenes/Gameplay.json"}])";
    return dir.string();
}

// What one time stamp costs on this machine.
double StampSeconds() {
    constexpr int kStamps = 1000000;
    Clock::time_point start = Clock::now();
    Clock::time_point sink{};
    for (int i = 0; i < kStamps; ++i) sink = std::max(sink, Clock::now());
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(Clock::now() - start).count() / kStamps;
}

// Processor time of this thread so far, in seconds.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Peak resident memory so far, in MB (VmHWM).
double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void BM_CareerRun(benchmark::State& state) {
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kFrames = 10 * 60 * 60;  // 10 minutes of game time
    for (auto _ : state) {
        engine::SetLogEcho(false);
        engine::SetContentDir(ProbedContent());
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::SetInt("MODE", 0);
        engine::PlayerPrefs::SetInt("SelectedLevel", 1);
        engine::PlayerPrefs::SetInt("CurrentLevel", 1);
        auto world = std::make_unique<engine::World>();
        auto loaded = engine::SceneManager::current().LoadSceneNow(3);
        if (!loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        gBuckets = Buckets{};
        double frames = 0.0, afterFirstMinute = 0.0;
        Clock::time_point start = Clock::now();
        const double cpuStart = ThreadSeconds();
        for (int i = 0; i < kFrames; ++i) {
            Clock::time_point before = Clock::now();
            world->Frame(kFrame);
            frames += std::chrono::duration<double>(Clock::now() - before).count();
            if (i == 60 * 60) afterFirstMinute = PeakResidentMB();
        }
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        double cpu = ThreadSeconds() - cpuStart;

        auto* train = engine::GameObject::Find("Train")->GetComponent<game::TrainManager>();
        const auto& b = gBuckets.seconds;
        double runController = b[kFixed][1] + b[kUpdate][1] + b[kLate][1];
        double spline = b[kUpdate][3];
        double trainCost = b[kLate][3] + b[kFixed][3];
        // The on-foot player stands by while the train runs; its physics queries count here.
        double player = b[kFixed][4] + b[kUpdate][4] + b[kLate][4];
        double physics = gBuckets.physics;
        // The probes' own time stamps land in the engine's share; take them out.
        double probes = gBuckets.marks * StampSeconds();
        double engineCost = frames - runController - spline - trainCost - player - physics - probes;
        auto perFrame = [&](double seconds) { return seconds / kFrames * 1e6; };
        state.counters["realtime_x"] = kFrames * kFrame / wall;
        state.counters["frame_us"] = perFrame(frames);
        state.counters["cpu_realtime_x"] = kFrames * kFrame / cpu;
        state.counters["cpu_frame_us"] = perFrame(cpu);
        state.counters["run_us"] = perFrame(runController);
        state.counters["train_us"] = perFrame(trainCost);
        state.counters["spline_us"] = perFrame(spline);
        state.counters["player_us"] = perFrame(player);
        state.counters["physics_us"] = perFrame(physics);
        state.counters["engine_us"] = perFrame(engineCost);
        state.counters["probes_us"] = perFrame(probes);
        state.counters["ours_over_physics"] = (runController + spline + trainCost + engineCost) / physics;
        state.counters["with_player_over_physics"] =
            (runController + spline + trainCost + engineCost + player) / physics;
        state.counters["rss_1min_MB"] = afterFirstMinute;
        state.counters["rss_end_MB"] = PeakResidentMB();
        state.counters["train_speed"] = train ? train->Speed : 0.0;
        world.reset();
    }
}
BENCHMARK(BM_CareerRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
