// Screen-space drawing through Dear ImGui's draw lists: the widgets, the on-screen controls
// and the statistics overlay, in the bundled DejaVu font, drawn over the scene with our own
// small OpenGL 3 pass.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/GlProgram.h"

struct ImDrawList;
struct ImDrawData;
struct ImFont;
struct ImGuiContext;

namespace engine {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Where the font is looked for when no path is given: the system's DejaVu directory.
    static std::vector<std::string> DefaultFontPaths();
    // Needs a current OpenGL context. `fontPath` empty: the default paths, in order. Fails
    // naming every path tried when no font file can be read.
    Result<void> Init(const std::string& fontPath);

    void BeginFrame(int width, int height, float deltaSeconds);
    // Screen widgets go here, in ImGui's pixels (origin top left, y down).
    ImDrawList& drawList();
    ImFont* regularFont() const { return mRegular; }
    ImFont* boldFont() const { return mBold; }
    // A boxed block of lines at the top left (the F3 overlay).
    void DrawOverlay(const std::vector<std::string>& lines);
    // Draws everything queued since BeginFrame; returns the draw calls made.
    int EndFrame();

private:
    int RenderDrawData(const ImDrawData& data);

    ImGuiContext* mContext = nullptr;
    ImFont* mRegular = nullptr;
    ImFont* mBold = nullptr;
    GlProgram mProgram;
    GLuint mFontTexture = 0, mVao = 0, mVbo = 0, mEbo = 0;
    int mWidth = 1, mHeight = 1;
};

}  // namespace engine
