// The desktop client's loop: events, the engine frame in real time, drawing, screenshots.
#include "app/ironway/Client.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

#include "app/ironway/ClientInput.h"
#include "app/ironway/ClientWidgets.h"
#include "app/runner/Scenario.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/render/FrameStats.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/SceneManager.h"

namespace client {

namespace {

using Clock = std::chrono::steady_clock;

engine::Result<void> LoadFirstScene(const runner::Options& options, engine::World& world) {
    auto& scenes = *world.system<engine::SceneManager>();
    if (!options.scenario.empty()) {
        runner::ScenarioRunner scenario(world, options.frameTime);
        return scenario.RunFile(options.scenario);
    }
    if (options.scene >= 0) return scenes.LoadSceneNow(options.scene);
    if (scenes.buildTable().empty()) return engine::Error{"the build table has no scenes"};
    return scenes.LoadSceneNow(scenes.buildTable().front());
}

class ClientLoop {
public:
    ClientLoop(const runner::Options& options) : mOptions(options) {}

    int Run(const PrepareWorld& prepare) {
        bool screenshot = !mOptions.screenshot.empty();
        engine::WindowSettings settings;
        // Screenshots and measurements must not wait for the display's refresh.
        settings.vsync = !screenshot;
        if (auto opened = mWindow.Open(settings); !opened) return Fail(opened.error());
        if (auto r = mScene.Init(); !r) return Fail(r.error());
        if (auto r = mUi.Init(""); !r) return Fail(r.error());
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        UpdateScreenSize();

        engine::World world;
        if (auto r = prepare(world); !r) return Fail(r.error());
        mInput.Attach(world);

        int status = screenshot ? Screenshot(world) : Play(world);
        if (mOptions.stats) std::printf("%s", mStats.Summary().c_str());
        return status;
    }

private:
    int Fail(const std::string& message) {
        std::fprintf(stderr, "error: %s\n", message.c_str());
        return 1;
    }

    void UpdateScreenSize() {
        mWindow.DrawableSize(mWidth, mHeight);
        engine::Screen::SetResolution(mWidth, mHeight);
    }

    // One drawn frame of the world as it stands.
    void Draw(engine::World& world, float deltaSeconds) {
        engine::RenderStats drawn;
        mScene.Render(world, mWidth, mHeight, drawn);
        mUi.BeginFrame(mWidth, mHeight, deltaSeconds);
        drawn.widgets = DrawWidgets(world, mUi);
        if (mOverlay) mUi.DrawOverlay(mStats.OverlayLines());
        drawn.drawCalls += mUi.EndFrame();
        mDrawn = drawn;
    }

    int Screenshot(engine::World& world) {
        int frames = std::max(mOptions.frames, 1);
        std::vector<uint8_t> pixels;
        for (int i = 0; i < frames; ++i) {
            Clock::time_point start = Clock::now();
            PumpEvents(world);
            world.Frame(mOptions.frameTime);
            Draw(world, static_cast<float>(mOptions.frameTime));
            if (i + 1 == frames) pixels = mWindow.ReadPixels(mWidth, mHeight);
            mWindow.Swap();
            mStats.Record(std::chrono::duration<double>(Clock::now() - start).count(), mDrawn,
                          world.objectCount());
        }
        if (auto r = engine::WritePng(mOptions.screenshot, mWidth, mHeight, pixels); !r) {
            return Fail(r.error());
        }
        return 0;
    }

    int Play(engine::World& world) {
        Clock::time_point last = Clock::now();
        while (!mQuit) {
            PumpEvents(world);
            if (mQuit) break;
            if (!mFocused) {
                // Game time stands still while the player is elsewhere; keep the window painted.
                Draw(world, 0.0f);
                mWindow.Swap();
                SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                continue;
            }
            Clock::time_point now = Clock::now();
            double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            world.Frame(seconds);
            Draw(world, static_cast<float>(seconds));
            mWindow.Swap();
            mStats.Record(seconds, mDrawn, world.objectCount());
            if (mInput.quitRequested()) mQuit = true;
        }
        return 0;
    }

    void PumpEvents(engine::World& world) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT: mQuit = true; break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        mFocused = false;
                        mInput.ReleaseAll();
                    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        mFocused = true;
                    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        UpdateScreenSize();
                    }
                    break;
                case SDL_KEYDOWN:
                    if (HandleWindowKey(event.key)) break;
                    mInput.Handle(event, mWidth, mHeight);
                    break;
                default: mInput.Handle(event, mWidth, mHeight); break;
            }
        }
    }

    // The window's own keys; true when the key was one of them.
    bool HandleWindowKey(const SDL_KeyboardEvent& key) {
        SDL_Keycode code = key.keysym.sym;
        bool alt = (key.keysym.mod & KMOD_ALT) != 0;
        if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
            if (!key.repeat) {
                mWindow.ToggleFullscreen();
                UpdateScreenSize();
            }
            return true;
        }
        if (code == SDLK_F3) {
            if (!key.repeat) mOverlay = !mOverlay;
            return true;
        }
        return false;
    }

    const runner::Options& mOptions;
    engine::RenderWindow mWindow;
    engine::SceneRenderer mScene;
    engine::UiRenderer mUi;
    engine::FrameStats mStats;
    engine::RenderStats mDrawn;
    ClientInput mInput;
    int mWidth = 1, mHeight = 1;
    bool mQuit = false;
    bool mFocused = true;
    bool mOverlay = false;
};

}  // namespace

int RunClient(const runner::Options& options, const PrepareWorld& prepare) {
    engine::Random::Seed(options.seed);
    int status = 0;
    {
        // The loop's GPU objects go while its window and context still exist.
        ClientLoop loop(options);
        status = loop.Run(prepare);
    }
    SDL_Quit();
    return status;
}

int RunClient(const runner::Options& options) {
    return RunClient(options, [&options](engine::World& world) { return LoadFirstScene(options, world); });
}

}  // namespace client
