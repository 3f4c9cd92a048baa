// How a frame grows with the size of the world: N copies of one kind of object (a scripted
// mover, a static box collider, a floating dynamic body (asleep once settled), an idle navigation
// agent, or all four as one template), for N from 1,000 to 300,000. For each it reports the first
// frame (which builds the physics of everything) and the median of 60 frames once the world has
// settled, per frame and per object, by the wall clock and by this thread's processor time,
// and how many pages of fresh memory the first frame faulted in.
//
//   bench_world_size [--only mover|static|body|agent|template] [N...]
//                                  (default: every kind, N = 1000 10000 100000 300000)
//
// Every frame is one fixed step (1/50 s), so a frame holds exactly one physics step.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.02;   // the fixed step: one physics step a frame
constexpr int kSettle = 120;      // frames after the first before measuring (see below)
constexpr int kFrames = 60;       // measured frames
constexpr float kSpacing = 3.0f;  // nothing touches its neighbour

// A scripted mover: bobs up and down a little every frame, as scenery props and pick-ups do.
class Bobber : public Component {
public:
    void Update() override {
        phase += 0.05f;
        Vector3 p = transform().localPosition();
        p.y = 0.1f * (phase - static_cast<float>(static_cast<int>(phase)));
        transform().SetLocalPosition(p);
    }
    float phase = 0.0f;
};
IRONWAY_COMPONENT(Bobber) {}

enum class Kind { Mover, Static, Body, Agent, Template };

const char* KeyOf(Kind kind) {
    switch (kind) {
        case Kind::Mover:
            return "mover";
        case Kind::Static:
            return "static";
        case Kind::Body:
            return "body";
        case Kind::Agent:
            return "agent";
        case Kind::Template:
            return "template";
    }
    return "?";
}

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Mover:
            return "scripted mover";
        case Kind::Static:
            return "static collider";
        case Kind::Body:
            return "dynamic body";
        case Kind::Agent:
            return "navigation agent";
        case Kind::Template:
            return "template (all four)";
    }
    return "?";
}

Vector3 Slot(int i, int side) {
    return {kSpacing * static_cast<float>(i % side), 0.0f, kSpacing * static_cast<float>(i / side)};
}

void AddCopy(World& world, Kind kind, const Vector3& at) {
    if (kind == Kind::Mover || kind == Kind::Template) {
        auto* mover = world.CreateGameObject("Mover")->AddComponent<Bobber>();
        mover->transform().SetPosition(at + Vector3(0, 5, 0));
    }
    if (kind == Kind::Static || kind == Kind::Template) {
        auto* box = world.CreateGameObject("Crate")->AddComponent<BoxCollider>();
        box->transform().SetPosition(at + Vector3(0, 0.5f, 0));
    }
    if (kind == Kind::Body || kind == Kind::Template) {
        GameObject* ball = world.CreateGameObject("Ball");
        ball->transform().SetPosition(at + Vector3(1.0f, 2.0f, 1.0f));
        ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
        ball->AddComponent<Rigidbody>()->useGravity = false;  // floats, touching nothing
    }
    if (kind == Kind::Agent || kind == Kind::Template) {
        auto* agent = world.CreateGameObject("Walker")->AddComponent<NavMeshAgent>();
        agent->Warp(at + Vector3(1.5f, 0, 0));
    }
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// This thread's processor time: on a shared machine the wall clock also counts the time
// other processes held the core.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Pages this process has touched for the first time so far: on a virtual machine fresh memory
// is much of what making many objects costs, and the count does not depend on the load.
long FreshPages() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Figures {
    double firstMs = 0.0;
    double firstCpuMs = 0.0;
    long firstPages = 0;
    double frameMs = 0.0;     // median
    double frameCpuMs = 0.0;  // median
};

Figures Measure(Kind kind, int count) {
    auto world = std::make_unique<World>();
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    if (kind == Kind::Agent || kind == Kind::Template) {
        // One flat floor under the whole grid for the agents to stand on.
        const int rows = (count + side - 1) / side;
        const Vector3 lo(-kSpacing, -1.0f, -kSpacing);
        const Vector3 hi(kSpacing * static_cast<float>(side + 1), 0.0f,
                         kSpacing * static_cast<float>(rows + 1));
        auto* floor = world->CreateGameObject("Floor")->AddComponent<NavMeshSource>();
        floor->transform().SetPosition((lo + hi) * 0.5f);
        floor->size = hi - lo;
        NavMesh::Build(*world);
    }
    for (int i = 0; i < count; ++i) AddCopy(*world, kind, Slot(i, side));
    Figures figures;
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const long pagesStart = FreshPages();
    world->Frame(kFrame);
    figures.firstPages = FreshPages() - pagesStart;
    figures.firstCpuMs = (CpuSeconds() - cpuStart) * 1e3;
    figures.firstMs = Seconds(start) * 1e3;
    // Bullet tidies its tree of unmoving objects a little each step for the first hundred or so
    // steps after many arrive: the figure wanted is the frame after that.
    for (int f = 0; f < kSettle; ++f) world->Frame(kFrame);
    std::vector<double> frames, cpuFrames;
    for (int f = 0; f < kFrames; ++f) {
        auto t = std::chrono::steady_clock::now();
        const double cpu = CpuSeconds();
        world->Frame(kFrame);
        cpuFrames.push_back((CpuSeconds() - cpu) * 1e3);
        frames.push_back(Seconds(t) * 1e3);
    }
    std::nth_element(frames.begin(), frames.begin() + kFrames / 2, frames.end());
    figures.frameMs = frames[kFrames / 2];
    std::nth_element(cpuFrames.begin(), cpuFrames.begin() + kFrames / 2, cpuFrames.end());
    figures.frameCpuMs = cpuFrames[kFrames / 2];
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    SetLogEcho(false);
    std::vector<int> sizes;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc)
            only = argv[++i];
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {1000, 10000, 100000, 300000};
    std::printf("%-20s %8s %12s %12s %12s %12s %14s %12s\n", "kind", "N", "first ms", "first cpu",
                "frame ms", "frame cpu", "ns/object", "first pages");
    for (Kind kind : {Kind::Mover, Kind::Static, Kind::Body, Kind::Agent, Kind::Template}) {
        if (!only.empty() && only != KeyOf(kind)) continue;
        for (int n : sizes) {
            if (n <= 0) continue;
            Figures f = Measure(kind, n);
            std::printf("%-20s %8d %12.2f %12.2f %12.3f %12.3f %14.1f %12ld\n", NameOf(kind), n,
                        f.firstMs, f.firstCpuMs, f.frameMs, f.frameCpuMs, f.frameMs * 1e6 / n,
                        f.firstPages);
            std::fflush(stdout);
        }
    }
    return 0;
}
