// The desktop client's loop: events, the engine frame in real time, drawing, screenshots.
#include "app/ironway/Client.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/ironway/ClientFrame.h"
#include "app/ironway/ClientInput.h"
#include "app/runner/Recorder.h"
#include "app/runner/Scenario.h"
#include "app/runner/Session.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/graphics/DisplaySettings.h"
#include "engine/harness/StateDump.h"
#include "engine/render/FrameStats.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "game/frontend/PlayerOptions.h"
#include "kits/touch/InputEvent.h"

namespace client {

namespace {

using Clock = std::chrono::steady_clock;

engine::Result<void> LoadFirstScene(const runner::Options& options, engine::World& world) {
    auto& scenes = *world.system<engine::SceneManager>();
    runner::Recorder* recorder = runner::Recorder::current();
    if (!options.scenario.empty()) {
        runner::ScenarioRunner scenario(world, options.frameTime);
        scenario.SetRecorder(recorder);
        return scenario.RunFile(options.scenario);
    }
    int index = options.scene;
    if (index < 0) {
        const auto& table = scenes.buildTable();
        if (table.empty()) return engine::Error{"the build table has no scenes"};
        // The game starts at the lowest build index (the start-up scene), whatever the file
        // order.
        index = std::min_element(table.begin(), table.end(), [](const auto& a, const auto& b) {
                    return a.index < b.index;
                })->index;
    }
    engine::Result<void> loaded = scenes.LoadSceneNow(index);
    if (loaded && recorder) recorder->Load(index);
    return loaded;
}

class ClientLoop {
public:
    ClientLoop(const runner::Options& options) : mOptions(options) {}

    int Run(const PrepareWorld& prepare) {
        bool screenshot = !mOptions.screenshot.empty();
        // Screenshots and scripted runs are tools' runs: they keep the player's saved
        // progress out of them unless a store is named. Only plain play opens the player's.
        runner::Options session = mOptions;
        bool toolRun = screenshot || !mOptions.scenario.empty();
        if (toolRun && session.store.empty()) session.store = ":memory:";
        if (auto started = runner::StartSession(session); !started) return Fail(started.error());
        engine::WindowSettings settings;
        settings.width = std::clamp(engine::DisplaySettings::width().value(), 320, 16384);
        settings.height = std::clamp(engine::DisplaySettings::height().value(), 200, 16384);
        settings.fullscreen = !screenshot && engine::DisplaySettings::fullscreen().value();
        // Screenshots are always 1280 x 720 and never wait for the display's refresh.
        if (screenshot) {
            settings.width = 1280;
            settings.height = 720;
            settings.resizable = false;
        }
        settings.vsync = !screenshot && engine::DisplaySettings::vsync().value();
        // Off screen until the first scene (or the scenario) is ready: a window that is up
        // while the scene loads neither draws nor answers, and clicks and keys given to it
        // meanwhile would all land at once on the first frame.
        settings.hidden = true;
        if (auto opened = mWindow.Open(settings); !opened) return Fail(opened.error());
        if (auto r = mScene.Init(); !r) return Fail(r.error());
        if (auto r = mUi.Init(engine::DisplaySettings::font().value()); !r) return Fail(r.error());
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        UpdateScreenSize();

        // Sound through the sound card when playing; screenshots stay silent.
        if (!screenshot) engine::Audio::UseSdlDevice();
        // The device services the game calls, as this machine offers them.
        engine::device::SetRumbleHandler([this] { return mInput.Rumble(); });
        engine::device::SetScreenAwakeHandler([](bool awake) {
            if (awake)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        });
        engine::device::ClearQuitRequest();
        // The player's window mode, size and vsync from the settings panel, now and on every
        // change; screenshots keep their fixed window.
        if (!screenshot) {
            const bool stored = game::PlayerOptions::displayModeStored();
            game::PlayerOptions::SetDisplayHandler(
                [this, first = !stored](const game::DisplayMode& mode) mutable {
                    if (first) {
                        first = false;  // nothing chosen yet: the settings file's window stands
                        return;
                    }
                    ApplyDisplayMode(mode);
                });
        }

        // Every run is recorded, in memory at least, so that the pause menu can save it.
        if (auto r = mRecorder.Begin(mOptions.seed, mOptions.record); !r) return Fail(r.error());
        engine::World world;
        if (auto r = prepare(world); !r) return Fail(r.error());
        mWindow.Show();

        int status = screenshot ? Screenshot(world) : Play(world);
        // What the played session left, for tests that play the real window.
        if (!mOptions.dumpOnExit.empty()) {
            std::ofstream out(mOptions.dumpOnExit, std::ios::binary | std::ios::trunc);
            out << engine::DumpState(world).dump(2) << "\n";
            if (!out) status = Fail(mOptions.dumpOnExit + ": cannot be written");
        }
        engine::device::SetRumbleHandler(nullptr);
        engine::device::SetScreenAwakeHandler(nullptr);
        game::PlayerOptions::SetDisplayHandler(nullptr);
        if (mOptions.stats) std::printf("%s", mStats.Summary().c_str());
        return status;
    }

private:
    int Fail(const std::string& message) {
        engine::FlushLog();
        std::fprintf(stderr, "error: %s\n", message.c_str());
        return 1;
    }

    void ApplyDisplayMode(const game::DisplayMode& mode) {
        // The windowed size first, so leaving fullscreen comes back to it.
        if (!mode.fullscreen) mWindow.SetFullscreen(false);
        SDL_SetWindowSize(mWindow.handle(), mode.resolution.width, mode.resolution.height);
        if (mode.fullscreen) mWindow.SetFullscreen(true);
        mWindow.SetVsync(mode.vsync);
        UpdateScreenSize();
    }

    void UpdateScreenSize() {
        mWindow.DrawableSize(mWidth, mHeight);
        engine::Screen::SetResolution(mWidth, mHeight);
    }

    // One drawn frame of the world as it stands.
    void Draw(engine::World& world, float deltaSeconds) {
        std::vector<std::string> overlay;
        if (mOverlay) overlay = mStats.OverlayLines();
        mDrawn = DrawClientFrame(world, mScene, mUi, mWidth, mHeight, deltaSeconds,
                                 mOverlay ? &overlay : nullptr);
    }

    int Screenshot(engine::World& world) {
        int frames = std::max(mOptions.frames, 1);
        std::vector<uint8_t> pixels;
        for (int i = 0; i < frames; ++i) {
            Clock::time_point start = Clock::now();
            PumpEvents(world);
            Step(world, mOptions.frameTime);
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
                // One frame more lets the run see the focus go and open its pause dialog; then
                // game time stands still while the player is elsewhere. Keep the window painted.
                if (mFocusLostFrame) {
                    mFocusLostFrame = false;
                    Step(world, 0.0);
                }
                Draw(world, 0.0f);
                mWindow.Swap();
                SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                continue;
            }
            Clock::time_point now = Clock::now();
            double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            Step(world, seconds);
            mInput.ApplyCursor(mWindow.handle());
            Draw(world, static_cast<float>(seconds));
            if (mSaveFrame) SaveFrame();
            mWindow.Swap();
            mStats.Record(seconds, mDrawn, world.objectCount());
            if (engine::device::quitRequested()) mQuit = true;
        }
        return 0;
    }

    // One engine frame, recorded with what reached the game before it.
    void Step(engine::World& world, double seconds) {
        std::vector<touch::InputEvent> events = touch::InputQueue::Take();
        for (touch::InputEvent& event : events) {
            mRecorder.Input(event);
            touch::InputQueue::Push(std::move(event));
        }
        mRecorder.BeforeFrame();
        world.Frame(seconds);
        mRecorder.Frame(world.time().frameCount, seconds);
    }

    void PumpEvents(engine::World& world) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    mQuit = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        mFocused = false;
                        mFocusLostFrame = true;
                        mInput.ReleaseAll();
                        // Give the pointer back while the player is elsewhere.
                        SDL_SetRelativeMouseMode(SDL_FALSE);
                    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        mFocused = true;
                    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        UpdateScreenSize();
                    }
                    break;
                case SDL_KEYDOWN:
                    if (HandleWindowKey(event.key)) break;
                    mInput.Handle(event, mWindow.handle());
                    break;
                default:
                    mInput.Handle(event, mWindow.handle());
                    break;
            }
            // One press a frame: what the press shows (a dialog, a panel) is on the screen
            // before the next press lands, as it would be for a player's hand. Presses that
            // came faster than the frames wait in the window's queue, in order.
            if (EndsAPress(event)) return;
        }
    }

    static bool EndsAPress(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN:
                return !event.key.repeat;
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERUP:
            case SDL_CONTROLLERBUTTONDOWN:
                return true;
            default:
                return false;
        }
    }

    // F12: the frame just drawn, as ironway-N.png in the folder the game runs in.
    void SaveFrame() {
        mSaveFrame = false;
        std::string file = "ironway-" + std::to_string(++mSavedFrames) + ".png";
        if (auto r = engine::WritePng(file, mWidth, mHeight, mWindow.ReadPixels(mWidth, mHeight));
            !r) {
            engine::FlushLog();
            std::fprintf(stderr, "error: %s\n", r.error().c_str());
        }
    }

    // The window's own keys; true when the key was one of them.
    bool HandleWindowKey(const SDL_KeyboardEvent& key) {
        SDL_Keycode code = key.keysym.sym;
        bool alt = (key.keysym.mod & KMOD_ALT) != 0;
        if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
            if (!key.repeat) {
                // Stored like the settings panel's toggle, so the choice survives a restart.
                game::DisplayMode mode = game::PlayerOptions::displayMode();
                mode.fullscreen = !mWindow.fullscreen();
                game::PlayerOptions::SetDisplayMode(mode, game::PlayerOptions::resolutionIndex());
                if (mWindow.fullscreen() != mode.fullscreen) {
                    mWindow.SetFullscreen(mode.fullscreen);
                    UpdateScreenSize();
                }
            }
            return true;
        }
        if (code == SDLK_F3) {
            if (!key.repeat) mOverlay = !mOverlay;
            return true;
        }
        if (code == SDLK_F12) {
            if (!key.repeat) mSaveFrame = true;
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
    runner::Recorder mRecorder;
    int mWidth = 1, mHeight = 1;
    bool mQuit = false;
    bool mFocused = true;
    bool mFocusLostFrame = false;
    bool mSaveFrame = false;
    int mSavedFrames = 0;
    bool mOverlay = false;
};

}  // namespace

int RunClient(const runner::Options& options, const PrepareWorld& prepare) {
    int status = 0;
    {
        // The loop's GPU objects go while its window and context still exist.
        ClientLoop loop(options);
        status = loop.Run(prepare);
    }
    // Whatever the game saved, up to its objects' last OnDestroy, reaches the disk.
    runner::EndSession();
    // The sound card closes while SDL still runs.
    engine::Audio::UseSilentDevice();
    SDL_Quit();
    return status;
}

int RunClient(const runner::Options& options) {
    return RunClient(options,
                     [&options](engine::World& world) { return LoadFirstScene(options, world); });
}

}  // namespace client
