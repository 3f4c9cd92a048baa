// The desktop window and its OpenGL 3.3 core context (SDL2): size, fullscreen, vsync, and
// reading back what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Ironway";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    // Created unmapped; Show() puts it on screen once there is something to draw.
    bool hidden = false;
};

class RenderWindow {
public:
    RenderWindow() = default;
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // Fails with SDL's reason when there is no display or no OpenGL 3.3.
    Result<void> Open(const WindowSettings& settings);
    void Close();
    bool isOpen() const { return mWindow != nullptr; }
    void Show();

    // The drawing area in pixels (differs from the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!mFullscreen); }
    bool fullscreen() const { return mFullscreen; }
    // Vsync when the driver allows it; false if it refused.
    bool SetVsync(bool on);
    void Swap();
    // The back buffer as RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    SDL_Window* handle() const { return mWindow; }
    // The driver's renderer name ("llvmpipe ..." under software Mesa).
    std::string rendererName() const;

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mFullscreen = false;
    bool mOwnsVideo = false;
};

}  // namespace engine
