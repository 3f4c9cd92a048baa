// The engine core against the bare mechanisms it is built on, measured in one run:
// update dispatch vs a plain loop of virtual calls, delayed calls vs a bare binary heap,
// routine resumes vs bare coroutine resumes; and the per-object cost of a frame from 1k to
// 300k objects.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int kCount = 10000;

class Ticker : public Component {
public:
    void Update() override { counter += 1.0f; }
    void Fire() { ++fired; }
    float counter = 0.0f;
    int fired = 0;
};
IRONWAY_COMPONENT(Ticker) { r.method("Fire", &Ticker::Fire); }

// A component that never overrides a per-frame hook.
class Still : public Component {};

struct Scene {
    explicit Scene(bool withTickers = true) {
        SetLogEcho(false);
        world = std::make_unique<World>();
        for (int i = 0; i < kCount; ++i) {
            if (withTickers) tickers.push_back(world->CreateGameObject("Node")->AddComponent<Ticker>());
            stills.push_back(world->CreateGameObject("Prop")->AddComponent<Still>());
        }
        world->time().timeScale = 0.0f;  // no fixed steps: the update phase alone
        world->Frame(1.0 / 60);
    }
    std::unique_ptr<World> world;
    std::vector<Ticker*> tickers;
    std::vector<Still*> stills;
};

void UpdateDispatch_Engine(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.world->Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(UpdateDispatch_Engine);

void UpdateDispatch_PlainVirtualLoop(benchmark::State& state) {
    Scene scene;
    std::vector<Component*> all(scene.tickers.begin(), scene.tickers.end());
    for (auto _ : state) {
        for (Component* c : all) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(UpdateDispatch_PlainVirtualLoop);

// Schedules 10,000 calls spread over 100 frames, then runs the frames until all fired.
void DelayedCalls_Engine(benchmark::State& state) {
    Scene scene;
    scene.world->time().timeScale = 1.0f;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) scene.tickers[i]->Invoke("Fire", (i % 100) / 60.0f);
        while (scene.world->delayedCalls().pendingCount() > 0) scene.world->delayedCalls().RunDue(
            scene.world->time().time += 1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(DelayedCalls_Engine);

void DelayedCalls_BareHeap(benchmark::State& state) {
    Scene scene;
    struct Entry {
        double due;
        uint64_t sequence;
        Ticker* target;
        void (Ticker::*method)();
        bool operator>(const Entry& o) const {
            return due > o.due || (due == o.due && sequence > o.sequence);
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    double now = 0.0;
    uint64_t sequence = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            heap.push({now + (i % 100) / 60.0, sequence++, scene.tickers[i], &Ticker::Fire});
        }
        while (!heap.empty()) {
            now += 1.0 / 60;
            while (!heap.empty() && heap.top().due <= now) {
                Entry e = heap.top();
                heap.pop();
                (e.target->*e.method)();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(DelayedCalls_BareHeap);

// A frame of a world with nothing in it: what every frame costs before any component runs
// (the systems' hooks), to be taken off the frame-based figures above and below.
void EmptyFrame(benchmark::State& state) {
    SetLogEcho(false);
    World world;
    world.time().timeScale = 0.0f;
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(EmptyFrame);

Routine Looping(int* counter) {
    for (;;) {
        ++*counter;
        co_await WaitForFrame();
    }
}

// 10,000 routines resumed once a frame.
void RoutineResume_Engine(benchmark::State& state) {
    Scene scene(false);
    int counter = 0;
    // Owners that do nothing per frame, so only the routines are measured.
    for (Still* s : scene.stills) s->StartCoroutine(Looping(&counter));
    scene.world->Frame(1.0 / 60);
    for (auto _ : state) scene.world->Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(RoutineResume_Engine);

struct Bare {
    struct promise_type {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareLooping(int* counter) {
    for (;;) {
        ++*counter;
        co_await std::suspend_always{};
    }
}

void RoutineResume_BareCoroutine(benchmark::State& state) {
    int counter = 0;
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(BareLooping(&counter).handle);
    for (auto _ : state) {
        for (auto h : handles) h.resume();
    }
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(RoutineResume_BareCoroutine);

// The per-object cost of a frame as the world grows: each object a component that counts in
// its Update, and one that moves its transform. Flat from 1k to 300k objects is the aim; a
// world of objects also holds what real scenes allocate between them (names, child lists).
class Mover : public Component {
public:
    void Update() override {
        Transform& t = transform();
        t.SetLocalPosition(t.localPosition() + Vector3(0.0f, 0.0f, 0.001f));
    }
};

template <class Hook>
struct GrownWorld {
    explicit GrownWorld(int count) {
        SetLogEcho(false);
        world = std::make_unique<World>();
        for (int i = 0; i < count; ++i) {
            GameObject* node =
                world->CreateGameObject("Node " + std::to_string(i) + " of the world");
            node->AddComponent<Hook>();
            node->AddComponent<Still>();
        }
        world->time().timeScale = 0.0f;
        world->Frame(1.0 / 60);
    }
    std::unique_ptr<World> world;
};

template <class Hook>
void UpdatePerObject(benchmark::State& state) {
    GrownWorld<Hook> grown(static_cast<int>(state.range(0)));
    for (auto _ : state) grown.world->Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdatePerObject<Ticker>)
    ->Name("UpdatePerObject/count")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000);
BENCHMARK(UpdatePerObject<Mover>)
    ->Name("MovePerObject/count")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000);

}  // namespace

BENCHMARK_MAIN();
