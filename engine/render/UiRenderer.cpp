// Screen-space drawing through Dear ImGui's draw lists.
#include "engine/render/UiRenderer.h"

#include <imgui.h>

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/VertexLayout.h"

namespace engine {

namespace {

// Positions arrive in ImGui's pixels and uProjection alone takes them to clip space. The three
// input locations must match the SetVertexLayout call in Init.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Solid shapes share this program with text: ImGui points their uv at a white texel of the atlas,
// so the product is just the vertex colour.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv); }
)";

constexpr float kAtlasFontSize = 40.0f;  // drawn scaled; large enough to stay sharp on buttons

// Opening the file is the whole test; whether it holds a usable font shows only when
// AddFontFromFileTTF reads it.
bool Readable(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// "DejaVuSans.ttf" gives "DejaVuSans-Bold.ttf" in the same directory. The match is case-sensitive,
// and a path without the suffix, or made of nothing else, gives an empty string, which Init takes
// as no bold font.
std::string BoldSibling(const std::string& path) {
    const std::string suffix = ".ttf";
    if (path.size() > suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return path.substr(0, path.size() - suffix.size()) + "-Bold.ttf";
    }
    return {};
}

}  // namespace

UiRenderer::UiRenderer() = default;

// The names stay zero until Init creates them, so the guards let a renderer whose Init stopped
// early be destroyed. Once they are set, the OpenGL context must still be current here.
UiRenderer::~UiRenderer() {
    if (mFontTexture) glDeleteTextures(1, &mFontTexture);
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mEbo) glDeleteBuffers(1, &mEbo);
    if (mContext) ImGui::DestroyContext(mContext);
}

std::vector<std::string> UiRenderer::DefaultFontPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
}

Result<void> UiRenderer::Init(const std::string& fontPath) {
    // A path given by the caller is the only candidate; the default paths are not tried after it.
    std::vector<std::string> candidates =
        fontPath.empty() ? DefaultFontPaths() : std::vector<std::string>{fontPath};
    std::string chosen;
    for (const std::string& path : candidates) {
        if (Readable(path)) {
            chosen = path;
            break;
        }
    }
    if (chosen.empty()) {
        std::string tried;
        for (const std::string& path : candidates) tried += (tried.empty() ? "" : ", ") + path;
        return Error{"font not found (tried " + tried +
                     "); install the DejaVu fonts (fonts-dejavu-core) or pass --font FILE"};
    }

    mContext = ImGui::CreateContext();
    ImGui::SetCurrentContext(mContext);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ours belongs in a stray imgui.ini
    io.LogFilename = nullptr;
    io.BackendRendererName = "ironway";
    // Lets a list with 16-bit indices hold more than 65,536 vertices. RenderDrawData keeps the
    // promise by passing VtxOffset as the base vertex.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImFontConfig config;
    config.OversampleH = 2;
    mRegular = io.Fonts->AddFontFromFileTTF(chosen.c_str(), kAtlasFontSize, &config,
                                            io.Fonts->GetGlyphRangesDefault());
    if (!mRegular) return Error{"font \"" + chosen + "\" could not be read as a TrueType font"};
    std::string bold = BoldSibling(chosen);
    if (!bold.empty() && Readable(bold)) {
        mBold = io.Fonts->AddFontFromFileTTF(bold.c_str(), kAtlasFontSize, &config,
                                             io.Fonts->GetGlyphRangesDefault());
    }
    // After a successful Init boldFont() is therefore not null; without a bold file, bold text is
    // drawn in the regular face.
    if (!mBold) mBold = mRegular;
    io.FontDefault = mRegular;
    // 16 / 40 = 0.4, which scales the 40-pixel glyphs down to 16 pixels for text that names no
    // size of its own.
    io.FontGlobalScale = 16.0f / kAtlasFontSize;  // the overlay's own text size

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This builds the atlas, so both fonts have to be added before it. ImGui keeps ownership of
    // the pixels.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &mFontTexture);
    glBindTexture(GL_TEXTURE_2D, mFontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Unpack alignment persists between uploads, so it is set here: a leftover value of 8 would
    // misread the rows of an atlas with an odd width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // ImGui carries the texture name as an opaque id in its draw commands, and RenderDrawData
    // casts it back to a GLuint.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(mFontTexture)));

    if (auto r = mProgram.Build("ui", kUiVertex, kUiFragment); !r) return r;
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glGenBuffers(1, &mEbo);
    // The vertex array records the element buffer binding, and each attribute pointer captures the
    // array buffer bound at that moment, so both buffers are bound between here and
    // SetVertexLayout.
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mEbo);
    SetVertexLayout(sizeof(ImDrawVert),
                    {{0, 2, GL_FLOAT, offsetof(ImDrawVert, pos)},
                     {1, 2, GL_FLOAT, offsetof(ImDrawVert, uv)},
                     {2, 4, GL_UNSIGNED_BYTE, offsetof(ImDrawVert, col), GL_TRUE}});
    glBindVertexArray(0);
    return {};
}

// Opens the ImGui frame that drawList and DrawOverlay add to and that EndFrame closes, so the
// calls must come in that order.
void UiRenderer::BeginFrame(int width, int height, float deltaSeconds) {
    ImGui::SetCurrentContext(mContext);
    // A window with no area would otherwise make the projection in RenderDrawData divide by zero.
    mWidth = std::max(width, 1);
    mHeight = std::max(height, 1);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(mWidth), static_cast<float>(mHeight));
    // ImGui needs a positive time step after its first frame, so zero or less becomes a sixtieth
    // of a second.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui::NewFrame();
}

ImDrawList& UiRenderer::drawList() {
    // ImGui draws the background list before its windows, so the widgets lie beneath the overlay
    // whatever the order of the calls.
    return *ImGui::GetBackgroundDrawList();
}

void UiRenderer::DrawOverlay(const std::vector<std::string>& lines) {
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.65f);
    ImGui::Begin("##stats", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    // Unformatted, so a percent sign in a line is printed as it stands.
    for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str());
    ImGui::End();
}

int UiRenderer::EndFrame() {
    // Render ends the frame and fills the draw data, which stays valid until the next NewFrame.
    ImGui::Render();
    return RenderDrawData(*ImGui::GetDrawData());
}

// Blending and the scissor test are switched off again and the vertex array unbound at the end.
// Culling and depth testing stay off, and the viewport, program and texture stay as set here, so a
// later pass must set its own.
int UiRenderer::RenderDrawData(const ImDrawData& data) {
    glViewport(0, 0, mWidth, mHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses a source factor of one so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    mProgram.Use();
    // Bottom is mHeight and top is 0, so y = 0 lands on +1 in clip space and y runs down as
    // ImGui's pixels do.
    mProgram.Set("uProjection", glm::ortho(0.0f, static_cast<float>(mWidth),
                                           static_cast<float>(mHeight), 0.0f, -1.0f, 1.0f));
    mProgram.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mEbo);
    int calls = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // none of ours use callbacks
            ImVec4 clip = cmd.ClipRect;
            // An inverted rectangle would hand glScissor a negative size, which is a GL error; an
            // empty one would show nothing.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // GL measures the box from the bottom: with a height of 600, a clip from y = 100 to
            // 250 starts at 600 - 250 = 350 and is 150 high.
            glScissor(static_cast<int>(clip.x), static_cast<int>(mHeight - clip.w),
                      static_cast<int>(clip.z - clip.x), static_cast<int>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices and is turned into bytes; VtxOffset is added to each index
            // as it is fetched.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))),
                static_cast<GLint>(cmd.VtxOffset));
            ++calls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
