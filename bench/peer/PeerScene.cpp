// The engine-neutral peer stress scene (version 1) built and driven in our engine:
// 10,000 scripted objects, 1,000 delayed calls, 200 balls among 500 boxes, 120 queries per
// physics step. Prints the STRESS_CHECK, STRESS_SPLIT and STRESS_RESULT lines of one mode.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/peer/PeerRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace peer {

// Builds one seeded scene in the engine, runs it for 660 frames of 1/60 s and reports where the
// time of the last 600 went. Run turns the mode into a set of features, BuildScene makes the
// objects, and the scripts leave timestamps and counts in the global gStats while World::Frame
// drives them. Run then subtracts neighbouring timestamps to get the frame times and their split.
// The split relies on the order of creation: the driver's Update has to come before the node
// scripts and the tail's after them.
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 600;
// Frames 61 to 660 are measured. Frame 60 still matters, because its marks open the first
// interval.
constexpr int kLastFrame = kWarmupFrames + kMeasuredFrames;
constexpr int kNodes = 10000;
constexpr int kTimers = 1000;
constexpr int kBoxes = 500;
constexpr int kSpheres = 200;
constexpr int kRaysPerStep = 100;
constexpr int kOverlapsPerStep = 20;
constexpr size_t kOverlapLimit = 32;

using Clock = std::chrono::steady_clock;
// `--clock cpu`: the marks read this thread's processor time instead of the wall clock, so that
// other work on a shared machine does not count (a system call per mark, well under a
// microsecond).
bool gCpuClock = false;
// A reading means something only as a difference from another of the same clock, so gCpuClock has
// to be set before the first frame. The processor clock counts the calling thread alone: work on
// other threads does not show up in it.
inline int64_t Now() {
    if (gCpuClock) {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        // Widened before multiplying: in 32 bits the product would overflow at 3 seconds, as
        // 3,000,000,000 exceeds 2,147,483,647.
        return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Run fills this by position for the empty mode, so a new field left out there would stay true.
// The floor, driver, step counter and tail are made whatever the flags say.
struct Features {
    bool nodes = true, timers = true, queries = true, boxes = true, spheres = true;
};

// Timestamps of one frame (ns), and what its physics step did.
struct FrameMarks {
    // Within one frame the marks are taken in the order queryStart, queryEnd, updateStart,
    // nodesEnd, lateStart, not in the order of these fields.
    int64_t updateStart = 0;  // T(k): the driver's Update, the first script of the frame
    int64_t nodesEnd = 0;     // the tail's Update, after the last node script
    int64_t lateStart = 0;    // the driver's LateUpdate: delayed calls are done
    int64_t queryStart = 0;   // the driver's FixedUpdate, when the frame has a step
    int64_t queryEnd = 0;
    // Tells Run whether the two query marks hold times or are still zero. A second step in the
    // same frame would overwrite both.
    bool stepped = false;
};

// Written by the scripts and read by Run after the last frame. Nothing resets it, so a process has
// room for one run.
struct Stats {
    std::array<FrameMarks, kLastFrame + 1> frames{};
    long timerFires = 0;
    long physicsSteps = 0;
    long stepsAtWindowStart = 0, stepsAtWindowEnd = 0;
    // The floor's top is y = 0, so rayHitsHigh, the hits above 0.5, counts boxes and balls rather
    // than floor.
    long rays = 0, rayHits = 0, rayHitsHigh = 0;
    long overlaps = 0, overlapResults = 0;
    double gameTime = 0.0;
    double tickerCounterSum = 0.0;
    double ticker0Dy = 0.0;
    int spheresAsleep = 0;
    double sphereYSum = 0.0, sphereMaxXZ = 0.0;
};
Stats gStats;

// The per-frame script of each plain node.
class Ticker : public Component {
public:
    // Works out the height anew from base, so rounding errors do not build up in the position. The
    // offset stays within 0.01 and its angle grows by one radian per second of game time.
    void Update() override {
        counter += Time::deltaTime();
        mTransform->SetLocalPosition(base + Vector3(0.0f, 0.01f * std::sin(float(counter + phase)), 0.0f));
    }
    // Update uses this pointer without a check, so Start has to have run first.
    void Start() override { mTransform = &transform(); }

    Vector3 base{0.0f};
    double phase = 0.0;
    double counter = 0.0;

private:
    Transform* mTransform = nullptr;
};
IRONWAY_COMPONENT(Ticker) {}

// The last script of the frame: marks the end of the node scripts.
class TickerTail : public Component {
public:
    // The clamp sends a frame past the last into slot 660 instead of beyond the array. The tail
    // also runs without nodes, where the nodes' share shrinks to the gap between two scripts.
    void Update() override { gStats.frames[std::min<long>(Time::frameCount(), kLastFrame)].nodesEnd = Now(); }
};
IRONWAY_COMPONENT(TickerTail) {}

// A one-shot timer: a delayed call that counts itself and arms again with the same wait.
class StressTimer : public Component {
public:
    // Arms the next call from inside the current one, so a timer has one call pending at a time.
    // Fires outside frames 61 to 660 arm again too but are not counted.
    void Fire() {
        long frame = Time::frameCount();
        if (frame > kWarmupFrames && frame <= kLastFrame) ++gStats.timerFires;
        Invoke("Fire", wait);
    }
    float wait = 1.0f;
};
// The name has to match the string passed to Invoke, both in Fire and in BuildScene.
IRONWAY_COMPONENT(StressTimer) { r.method("Fire", &StressTimer::Fire); }

// Runs the queries in the physics step, takes the frame's timestamps, gathers the checks.
class StressDriver : public Component {
public:
    // Runs before the same frame's Update, which is why Run takes the physics time from queryEnd
    // to updateStart. Warm-up steps make the same queries and merely leave the counts alone.
    void FixedUpdate() override {
        long frame = Time::frameCount();
        FrameMarks& marks = gStats.frames[std::min<long>(frame, kLastFrame)];
        marks.queryStart = Now();
        marks.stepped = true;
        bool measured = frame > kWarmupFrames && frame <= kLastFrame;
        if (measured) ++gStats.physicsSteps;
        if (features.queries) RunQueries(measured);
        marks.queryEnd = Now();
    }

    // Takes its mark before any other work. At frame 660 that keeps Finish out of the timing,
    // since Run reads nothing of that frame after updateStart.
    void Update() override {
        long frame = Time::frameCount();
        if (frame > kLastFrame) return;
        gStats.frames[frame].updateStart = Now();
        if (frame > kWarmupFrames) gStats.gameTime += Time::deltaTime();
        // This frame's step, if it had one, is already in stepCount, so the later difference
        // covers the steps of frames 61 to 660.
        if (frame == kWarmupFrames) gStats.stepsAtWindowStart = stepCount;
        if (frame == kLastFrame) {
            gStats.stepsAtWindowEnd = stepCount;
            Finish();
        }
    }

    void LateUpdate() override {
        long frame = Time::frameCount();
        if (frame <= kLastFrame) gStats.frames[frame].lateStart = Now();
    }

    // Counts fixed steps the way an engine's step counter would.
    void CountStep() { ++stepCount; }

    Features features;
    std::vector<Ticker*> tickers;
    std::vector<Rigidbody*> spheres;
    long stepCount = 0;

private:
    // Rays and overlaps draw from one stream, 240 numbers per step, so changing either count of
    // queries moves the points of later ones.
    void RunQueries(bool measured) {
        RaycastHit hit;
        for (int i = 0; i < kRaysPerStep; ++i) {
            // Separate declarators are evaluated left to right, so x takes the first draw. As two
            // arguments of one call their order would be unspecified.
            float x = queries.Between(-25, 25), z = queries.Between(-25, 25);
            // Goes from y = 9 to y = -1, past the floor's top, so a ray that meets no box or ball
            // still reaches the floor.
            bool got = Physics::Raycast({x, 9.0f, z}, {0.0f, -1.0f, 0.0f}, hit, 10.0f, kAllLayers,
                                        QueryTriggerInteraction::Ignore);
            if (!measured) continue;
            ++gStats.rays;
            if (got) {
                ++gStats.rayHits;
                if (hit.point.y > 0.5f) ++gStats.rayHitsHigh;
            }
        }
        std::array<Collider*, kOverlapLimit> found;
        for (int i = 0; i < kOverlapsPerStep; ++i) {
            float x = queries.Between(-25, 25), z = queries.Between(-25, 25);
            // A radius of 2 m around y = 1 spans y = -1 to 3, so the floor is in range at every
            // point drawn.
            int count = Physics::OverlapSphereNonAlloc({x, 1.0f, z}, 2.0f, found, kAllLayers,
                                                       QueryTriggerInteraction::Ignore);
            if (!measured) continue;
            ++gStats.overlaps;
            gStats.overlapResults += count;
        }
    }

    // The end-of-run figures, read where the peer reads them: before frame 660's node scripts.
    void Finish() {
        for (const Ticker* t : tickers) gStats.tickerCounterSum += t->counter;
        if (!tickers.empty()) {
            const Ticker& first = *tickers.front();
            // Recomputed in double from the counter and phase, because the node's own offset was
            // rounded to float.
            gStats.ticker0Dy = 0.01 * std::sin(first.counter + first.phase);
        }
        for (Rigidbody* rb : spheres) {
            if (rb->IsSleeping()) ++gStats.spheresAsleep;
            Vector3 p = rb->position();
            gStats.sphereYSum += p.y;
            // Keeps the larger of |x| and |z|: a ball at x = -26, z = 3 gives 26, which is outside
            // the 25 m square the balls start in.
            gStats.sphereMaxXZ = std::max<double>(gStats.sphereMaxXZ, std::max(std::fabs(p.x), std::fabs(p.z)));
        }
    }

    Lcg queries{4004};
};
IRONWAY_COMPONENT(StressDriver) {}

// Counts the physics steps from inside the step sequence (after the driver's queries).
class StepCounter : public Component {
public:
    void FixedUpdate() override { driver->CountStep(); }
    StressDriver* driver = nullptr;
};
IRONWAY_COMPONENT(StepCounter) {}

void SetMaterial(Collider* c) {
    c->material.dynamicFriction = c->material.staticFriction = 0.5f;
    c->material.bounciness = 0.5f;
}

// Each random group has its own seed, so leaving one out does not move the others: the balls start
// from the same places in no_nodes as in full. The driver keeps plain pointers to the nodes and
// balls, which must stay valid until Finish reads them.
StressDriver* BuildScene(World& world, const Features& features) {
    Physics::SetGravity({0.0f, -9.8f, 0.0f});
    // The driver is made first, so its Update is the first script of every frame.
    GameObject* driverObject = world.CreateGameObject("Driver");
    auto* driver = driverObject->AddComponent<StressDriver>();
    driver->features = features;
    driverObject->AddComponent<StepCounter>()->driver = driver;

    // The floor: a box whose top is y = 0, spanning ±1000 m.
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    auto* floorBox = floor->AddComponent<BoxCollider>();
    floorBox->SetSize({2000.0f, 1.0f, 2000.0f});
    SetMaterial(floorBox);

    if (features.boxes) {
        GameObject* boxes = world.CreateGameObject("Boxes");
        for (int i = 0; i < kBoxes; ++i) {
            // 25 columns 2 m apart and 20 rows 2.5 m apart, centred on the origin: box 0 is at
            // (-24, -23.75) and box 499, with c = 24 and r = 19, at (24, 23.75).
            int c = i % 25, r = i / 25;
            GameObject* box = world.CreateGameObject("Box", &boxes->transform());
            box->transform().SetPosition({-24.0f + 2.0f * c, 0.5f, -23.75f + 2.5f * r});
            SetMaterial(box->AddComponent<BoxCollider>());
        }
    }
    Lcg sphereStream(1001);
    if (features.spheres) {
        GameObject* spheres = world.CreateGameObject("Spheres");
        for (int i = 0; i < kSpheres; ++i) {
            // The draw order x, z, y is part of the scene: PhysicsBench.cpp repeats it with the
            // same seed to get the same balls.
            float x = sphereStream.Between(-25, 25), z = sphereStream.Between(-25, 25);
            float y = sphereStream.Between(5, 15);
            GameObject* ball = world.CreateGameObject("Sphere", &spheres->transform());
            ball->transform().SetPosition({x, y, z});
            auto* shape = ball->AddComponent<SphereCollider>();
            shape->SetRadius(0.5f);
            SetMaterial(shape);
            auto* rb = ball->AddComponent<Rigidbody>();
            rb->mass = 1.0f;
            rb->drag = 0.1f;
            rb->angularDrag = 0.1f;
            driver->spheres.push_back(rb);
        }
    }

    if (features.nodes) {
        Lcg nodeStream(2002);
        GameObject* nodes = world.CreateGameObject("Nodes");
        driver->tickers.reserve(kNodes);
        for (int i = 0; i < kNodes; ++i) {
            float x = nodeStream.Between(-25, 25), z = nodeStream.Between(-25, 25);
            float phase = nodeStream.Between(0, 2 * 3.14159265358979323846);
            GameObject* node = world.CreateGameObject("Node", &nodes->transform());
            auto* ticker = node->AddComponent<Ticker>();
            ticker->base = {x, 2.0f, z};
            ticker->phase = phase;
            node->transform().SetLocalPosition(ticker->base);
            driver->tickers.push_back(ticker);
        }
    }
    // Made after the nodes so that its Update follows theirs. The timers come later but have no
    // Update, so they do not upset the mark.
    world.CreateGameObject("Tail")->AddComponent<TickerTail>();

    if (features.timers) {
        Lcg timerStream(3003);
        GameObject* timers = world.CreateGameObject("Timers");
        for (int i = 0; i < kTimers; ++i) {
            auto* timer = world.CreateGameObject("Timer", &timers->transform())->AddComponent<StressTimer>();
            timer->wait = timerStream.Between(0.1, 5.0);
            timer->Invoke("Fire", timer->wait);  // armed before the first frame
        }
    }
    return driver;
}

double Ms(int64_t ns) { return ns / 1e6; }

// Returns 2 for an unknown mode, before any world is made, and 0 once the three lines are printed.
int Run(const std::string& mode) {
    Features f;
    if (mode == "full") {
    } else if (mode == "no_nodes") {
        f.nodes = false;
    } else if (mode == "no_timers") {
        f.timers = false;
    } else if (mode == "no_queries") {
        f.queries = false;
    } else if (mode == "no_bodies") {
        f.boxes = f.spheres = false;
    } else if (mode == "no_spheres") {
        f.spheres = false;
    } else if (mode == "empty") {
        f = {false, false, false, false, false};
    } else {
        std::fprintf(stderr, "bench_peer: unknown mode \"%s\" (full, no_nodes, no_timers, "
                             "no_queries, no_bodies, no_spheres, empty)\n", mode.c_str());
        return 2;
    }
    SetLogEcho(false);
    World world;
    BuildScene(world, f);
    // Each frame is told that 1/60 s has passed whatever it really took, so a slow machine is
    // asked for the same 11 s of game time.
    for (int frame = 1; frame <= kLastFrame; ++frame) world.Frame(1.0 / 60.0);

    // Frame times T(k) - T(k-1) and the in-frame split over the measured window.
    const auto& fr = gStats.frames;
    std::vector<double> times;
    int64_t glue = 0, queries = 0, physics = 0, timers = 0, nodes = 0;
    // An interval runs from one driver Update to the next, so it takes nodes and timers from the
    // previous frame and the step from the current one. The pieces share their end points and add
    // up exactly to the interval, so sum_ms should equal mean_ms.
    for (int k = kWarmupFrames + 1; k <= kLastFrame; ++k) {
        const FrameMarks& prev = fr[k - 1];
        const FrameMarks& cur = fr[k];
        times.push_back(Ms(cur.updateStart - prev.updateStart));
        nodes += prev.nodesEnd - prev.updateStart;
        timers += prev.lateStart - prev.nodesEnd;
        if (cur.stepped) {
            glue += cur.queryStart - prev.lateStart;
            queries += cur.queryEnd - cur.queryStart;
            physics += cur.updateStart - cur.queryEnd;
        } else {
            // Without a step the query marks are zero, so the whole gap counts as glue.
            glue += cur.updateStart - prev.lateStart;
        }
    }
    double total = Ms(fr[kLastFrame].updateStart - fr[kWarmupFrames].updateStart);
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: of 600 sorted times, q = 0.5 picks the 300th and q = 0.99 the 594th, the
    // seventh slowest. A q of 0 would index before the start.
    auto rank = [&](double q) { return sorted[size_t(std::ceil(q * sorted.size())) - 1]; };
    const char* m = mode.c_str();
    const Stats& s = gStats;
    std::printf("STRESS_CHECK mode=%s game_time_s=%.6f physics_steps=%ld physics_frames_delta=%ld "
                "timer_fires=%ld rays=%ld ray_hits=%ld ray_hits_high=%ld overlaps=%ld "
                "overlap_results=%ld spheres_asleep=%d sphere_y_sum=%.4f sphere_max_xz=%.3f "
                "ticker_counter_sum=%.3f ticker0_dy=%.5f query_ms_per_step=%.4f\n",
                m, s.gameTime, s.physicsSteps, s.stepsAtWindowEnd - s.stepsAtWindowStart,
                s.timerFires, s.rays, s.rayHits, s.rayHitsHigh, s.overlaps, s.overlapResults,
                s.spheresAsleep, s.sphereYSum, s.sphereMaxXZ, s.tickerCounterSum, s.ticker0Dy,
                s.physicsSteps ? Ms(queries) / s.physicsSteps : 0.0);
    // The split is averaged over frames, not steps: with 500 steps in 600 frames, 1.2 ms of
    // queries per step shows as 1.0 ms here.
    double n = kMeasuredFrames;
    const char* clock = gCpuClock ? " clock=cpu" : "";
    std::printf(
        "STRESS_SPLIT mode=%s glue_sync_ms=%.4f queries_ms=%.4f physics_step_ms=%.4f "
        "timers_ms=%.4f nodes_ms=%.4f sum_ms=%.4f%s\n",
        m, Ms(glue) / n, Ms(queries) / n, Ms(physics) / n, Ms(timers) / n, Ms(nodes) / n,
        Ms(glue + queries + physics + timers + nodes) / n, clock);
    std::printf(
        "STRESS_RESULT mode=%s frames=%d total_s=%.4f mean_ms=%.4f p50_ms=%.4f "
        "p99_ms=%.4f min_ms=%.4f max_ms=%.4f%s\n",
        m, kMeasuredFrames, total / 1000.0, total / n, rank(0.5), rank(0.99), sorted.front(),
        sorted.back(), clock);
    return 0;
}

}  // namespace peer

int main(int argc, char** argv) {
    std::string mode = "full";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag that comes last without its value fails this test and ends in the usage message.
        // The mode's spelling is left for Run to check.
        if (arg == "--mode" && i + 1 < argc) mode = argv[++i];
        else if (arg.rfind("--mode=", 0) == 0) mode = arg.substr(7);
        else if (arg == "--clock" && i + 1 < argc &&
                 (std::string(argv[i + 1]) == "cpu" || std::string(argv[i + 1]) == "wall"))
            peer::gCpuClock = std::string(argv[++i]) == "cpu";
        else {
            std::fprintf(stderr,
                         "usage: bench_peer [--mode full|no_nodes|no_timers|no_queries|"
                         "no_bodies|no_spheres|empty] [--clock wall|cpu]\n");
            return 2;
        }
    }
    return peer::Run(mode);
}
