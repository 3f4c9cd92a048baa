// The desktop window and its OpenGL context.
#include "engine/render/RenderWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace engine {

// Opens an SDL window with an OpenGL 3.3 core context, presents frames and reads them back. Open
// takes the video subsystem, the window and the context in that order, and Close gives them back
// in reverse; the failure paths after the first call and the destructor go through Close, which
// clears each handle and so may run twice. Drawing, SetVsync and ReadPixels need the context that
// Open makes current.
RenderWindow::~RenderWindow() {
    Close();
}

Result<void> RenderWindow::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{std::string("cannot open a window: ") + SDL_GetError()};
    }
    mOwnsVideo = true;
    // SDL reads these attributes when it makes the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!mWindow) {
        // The reason is copied before Close, whose own SDL calls could replace the message.
        std::string reason = SDL_GetError();
        Close();
        return Error{"cannot open a window: " + reason};
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        std::string reason = SDL_GetError();
        Close();
        return Error{"cannot create an OpenGL 3.3 core context: " + reason};
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    // epoxy gives ten times the major version plus the minor: 3.3 is 33 and 4.6 is 46.
    if (epoxy_gl_version() < 33) {
        Close();
        return Error{"OpenGL 3.3 is needed; the driver offers " +
                     std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10)};
    }
    mFullscreen = settings.fullscreen;
    SetVsync(settings.vsync);
    return {};
}

void RenderWindow::Close() {
    if (mContext) SDL_GL_DeleteContext(mContext);
    mContext = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mOwnsVideo = false;
}

void RenderWindow::Show() {
    if (mWindow) SDL_ShowWindow(mWindow);
}

void RenderWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

void RenderWindow::SetFullscreen(bool fullscreen) {
    if (!mWindow) return;
    // The flag follows only a switch that worked, so ToggleFullscreen keeps turning from the real
    // state.
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        mFullscreen = fullscreen;
    }
}

bool RenderWindow::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive first (tears rather than stalls when late), then plain vsync.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void RenderWindow::Swap() {
    SDL_GL_SwapWindow(mWindow);
}

std::vector<uint8_t> RenderWindow::ReadPixels(int width, int height) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Must run before Swap, after which the back buffer's contents are undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The GPU's rows run bottom to top; images run top to bottom.
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from both ends towards the middle: with 5 rows, 0 with 4 and 1 with 3, while row
    // 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[y * stride];
        uint8_t* b = &pixels[(height - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return pixels;
}

std::string RenderWindow::rendererName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString can give null on an error, and a std::string must not be built from null.
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace engine
