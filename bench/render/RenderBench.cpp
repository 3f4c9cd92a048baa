// Frame time of the render demo scene at 1280 x 720 at each render quality, and with shadows
// and multisampling off: the engine frame, the scene, the widgets and the swap, finished on
// the GPU before the clock stops. Under Xvfb with Mesa's software renderer
// (LIBGL_ALWAYS_SOFTWARE=1) the figure is the CPU rasteriser's.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

#include "app/ironway/ClientDemoScene.h"
#include "app/ironway/ClientFrame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderQuality.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Screen.h"

namespace {

// 0: shadows and multisampling off (the medium level otherwise), 1 to 3: low, medium, high.
engine::RenderQuality QualityFor(int level) {
    engine::RenderQuality q;
    engine::RenderQuality::Named(level <= 1 ? "low" : level == 2 ? "medium" : "high", q);
    if (level == 0) {
        engine::RenderQuality::Named("medium", q);
        q.name = "medium, no shadows or AA";
        q.shadowCascades = 0;
        q.msaaSamples = 0;
    }
    return q;
}

void DemoSceneFrame(benchmark::State& state) {
    engine::SetLogEcho(false);
    engine::RenderQuality quality = QualityFor(static_cast<int>(state.range(0)));
    engine::RenderQuality::Override(quality);
    engine::RenderWindow window;
    engine::WindowSettings settings;
    settings.vsync = false;
    settings.resizable = false;
    if (auto r = window.Open(settings); !r) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    engine::SceneRenderer scene;
    engine::UiRenderer ui;
    if (auto r = scene.Init(); !r) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    if (auto r = ui.Init(""); !r) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    engine::Screen::SetResolution(width, height);
    {
        engine::World world;
        if (auto r = client::BuildClientDemoScene(world); !r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        // Warm up: textures, the sky and the meshes reach the GPU in the first frames.
        for (int i = 0; i < 5; ++i) {
            world.Frame(1.0 / 60);
            client::DrawClientFrame(world, scene, ui, width, height, 1.0f / 60);
            window.Swap();
        }
        engine::FrameStats stats;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            world.Frame(1.0 / 60);
            engine::RenderStats drawn =
                client::DrawClientFrame(world, scene, ui, width, height, 1.0f / 60);
            window.Swap();
            glFinish();
            stats.Record(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                drawn, world.objectCount());
        }
        state.counters["p50_ms"] = stats.PercentileMs(50);
        state.counters["p99_ms"] = stats.PercentileMs(99);
        state.counters["draw_calls"] = stats.last().drawCalls;
        state.counters["triangles"] = stats.last().triangles;
        state.counters["prepare_ms"] = stats.averagePrepareMs();
        state.SetLabel(quality.name + ", " + std::to_string(width) + "x" + std::to_string(height) +
                       " " + window.rendererName());
    }
}
BENCHMARK(DemoSceneFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300)
    ->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
