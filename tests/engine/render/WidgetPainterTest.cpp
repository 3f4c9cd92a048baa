// The widget painter's geometry: fills cover their amount, text sits where its alignment
// puts it and wraps inside its rect, rotation turns about the pivot. No GPU needed.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>

#include "engine/render/UiRenderer.h"
#include "engine/render/WidgetPainter.h"

using engine::Rect;
using engine::UiDrawItem;
using engine::WidgetPainter;

namespace {

// The edges start inverted, so the first solid vertex sets all four through min and max. If
// nothing is drawn they stay inverted, which is what empty() tests.
struct Box {
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    bool empty() const { return minX > maxX; }
};

// SetUp gives ImGui a font, a baked atlas and an open frame without any window. Paint then runs
// the painter over one item and measures the vertices it left in the draw list, so the tests
// compare geometry and never pixels.
class WidgetPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        mContext = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without this, ImGui would read and write its settings file in the working directory, and
        // runs could affect each other.
        io.IniFilename = nullptr;
        for (const std::string& path : engine::UiRenderer::DefaultFontPaths()) {
            // The path is probed first because ImGui may assert on a font file it cannot open. The
            // first path that opens wins.
            if (FILE* f = std::fopen(path.c_str(), "rb")) {
                std::fclose(f);
                mFont = io.Fonts->AddFontFromFileTTF(path.c_str(), 40.0f);
                break;
            }
        }
        // The skip returns from SetUp before NewFrame, but TearDown still runs; a null mFont tells
        // it that no frame is open.
        if (!mFont) GTEST_SKIP() << "no DejaVu font on this machine (fonts-dejavu-core)";
        unsigned char* pixels;
        int w, h;
        // This call bakes the atlas on the CPU, which NewFrame requires when no renderer backend
        // does it. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // NewFrame also needs a valid display size, and the full-screen clip rect that Paint
        // pushes is taken from it.
        io.DisplaySize = ImVec2(kWidth, kHeight);
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
    }
    void TearDown() override {
        if (mFont) ImGui::EndFrame();
        ImGui::DestroyContext(mContext);
    }

    // Paints one item on a fresh list; the bounds of what it drew, in y-up screen pixels.
    Box Paint(const UiDrawItem& item) {
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        // The foreground list lives as long as the frame, so a second Paint in one test would
        // otherwise measure the first item's vertices too. The reset also empties the clip and
        // texture stacks, so both are pushed again after it.
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        WidgetPainter painter(list, mFont, mFont, kHeight);
        painter.Paint(item);
        Box box;
        // Anti-aliased fringes reach half a pixel out; only solid vertices count.
        for (const ImDrawVert& v : list.VtxBuffer) {
            if ((v.col >> IM_COL32_A_SHIFT & 0xff) == 0) continue;
            box.minX = std::min(box.minX, v.pos.x);
            box.maxX = std::max(box.maxX, v.pos.x);
            // ImGui's y grows downwards, so it is flipped back: a vertex at 450 in ImGui's terms
            // is at 600 - 450 = 150 here.
            box.minY = std::min(box.minY, kHeight - v.pos.y);
            box.maxY = std::max(box.maxY, kHeight - v.pos.y);
        }
        return box;
    }

    static constexpr float kWidth = 800.0f, kHeight = 600.0f;
    ImGuiContext* mContext = nullptr;
    ImFont* mFont = nullptr;
};

// The rect is x, y, width and height with y up, so {100, 100, 200, 50} reaches from (100, 100) to
// (300, 150).
UiDrawItem Image(Rect rect, float fill = 1.0f, engine::FillMethod method = engine::FillMethod::Horizontal,
                 int origin = 0) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.rect = rect;
    item.fillAmount = fill;
    item.fillMethod = method;
    item.fillOrigin = origin;
    return item;
}

UiDrawItem Label(Rect rect, const std::string& text, engine::TextAnchor alignment, float size = 20.0f) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.fontSize = size;
    item.alignment = alignment;
    // One white run spans the whole text at the item's own size, so the runs and the plain text
    // agree.
    item.runs.push_back({text, {1, 1, 1, 1}, size, false, false});
    return item;
}

TEST_F(WidgetPainterTest, FillsCoverTheirAmountFromTheirOrigin) {
    // Each expected box lists its edges, not its size. A quarter of 200 px is 50, so the fill ends
    // at 150 from the left and starts at 250 from the right; half of the 50 px height ends at 125.
    struct Case {
        const char* what;
        UiDrawItem item;
        Box expected;
    } cases[] = {
        {"full", Image({100, 100, 200, 50}), {100, 100, 300, 150}},
        {"horizontal from the left", Image({100, 100, 200, 50}, 0.25f), {100, 100, 150, 150}},
        {"horizontal from the right", Image({100, 100, 200, 50}, 0.25f, engine::FillMethod::Horizontal, 1),
         {250, 100, 300, 150}},
        {"vertical from the bottom", Image({100, 100, 200, 50}, 0.5f, engine::FillMethod::Vertical),
         {100, 100, 300, 125}},
        // Clockwise from the top, a quarter: the top-right quarter of the square.
        {"radial quarter", Image({100, 100, 100, 100}, 0.25f, engine::FillMethod::Radial360, 2),
         {150, 150, 200, 200}},
    };
    for (const Case& c : cases) {
        Box box = Paint(c.item);
        ASSERT_FALSE(box.empty()) << c.what;
        // The tolerance leaves room for the half pixel by which anti-aliasing may move an edge.
        EXPECT_NEAR(box.minX, c.expected.minX, 0.6f) << c.what;
        EXPECT_NEAR(box.minY, c.expected.minY, 0.6f) << c.what;
        EXPECT_NEAR(box.maxX, c.expected.maxX, 0.6f) << c.what;
        EXPECT_NEAR(box.maxY, c.expected.maxY, 0.6f) << c.what;
    }
    EXPECT_TRUE(Paint(Image({100, 100, 200, 50}, 0.0f)).empty());
    EXPECT_TRUE(Paint(Image({100, 100, 0, 50})).empty());
    // Paint skips vertices with zero alpha, so this holds whether the painter drops the item or
    // emits it fully transparent.
    UiDrawItem invisible = Image({100, 100, 200, 50});
    invisible.color.w = 0.0f;
    EXPECT_TRUE(Paint(invisible).empty());
}

TEST_F(WidgetPainterTest, TextFollowsItsAlignmentAndWrapsInsideItsRect) {
    // The rect spans 100 to 500 across and 100 to 300 up, which puts its centre at (300, 200).
    Rect r{100, 100, 400, 200};
    Box left = Paint(Label(r, "Ready", engine::TextAnchor::UpperLeft));
    Box centre = Paint(Label(r, "Ready", engine::TextAnchor::MiddleCenter));
    Box right = Paint(Label(r, "Ready", engine::TextAnchor::LowerRight));
    ASSERT_FALSE(left.empty());
    EXPECT_NEAR(left.minX, 100.0f, 3.0f);
    // Vertical checks get a wider tolerance than horizontal ones, since glyphs need not fill the
    // height of their line.
    EXPECT_NEAR(left.maxY, 300.0f, 6.0f);
    EXPECT_NEAR((centre.minX + centre.maxX) * 0.5f, 300.0f, 3.0f);
    EXPECT_NEAR((centre.minY + centre.maxY) * 0.5f, 200.0f, 6.0f);
    EXPECT_NEAR(right.maxX, 500.0f, 3.0f);
    EXPECT_NEAR(right.minY, 100.0f, 6.0f);

    // Too long for one line of 150 px: it wraps, every line inside the rect's width.
    Rect narrow{100, 100, 150, 300};
    // A short word that fits on one line gives the height the wrapped text is measured against.
    Box oneLine = Paint(Label(narrow, "Go", engine::TextAnchor::UpperLeft));
    Box wrapped = Paint(Label(narrow, "Level complete, coins doubled", engine::TextAnchor::UpperLeft));
    EXPECT_LE(wrapped.maxX, 250.0f + 1.0f);
    EXPECT_GT(wrapped.maxY - wrapped.minY, 2.5f * (oneLine.maxY - oneLine.minY));
}

TEST_F(WidgetPainterTest, RotationTurnsAboutThePivotCounterClockwise) {
    UiDrawItem bar = Image({100, 100, 200, 20});
    bar.rotation = 90.0f;
    // The pivot is a point on the screen, not a fraction of the rect; here it is the bar's lower
    // left corner. A quarter turn takes an offset (x, y) to (-y, x), so the bar's 20 px of height
    // end up between x = 80 and 100.
    bar.pivot = {100, 100};
    Box box = Paint(bar);
    // The bar along +X from its pivot now runs up +Y, standing on its left of the pivot.
    EXPECT_NEAR(box.minX, 80.0f, 0.6f);
    EXPECT_NEAR(box.maxX, 100.0f, 0.6f);
    EXPECT_NEAR(box.minY, 100.0f, 0.6f);
    EXPECT_NEAR(box.maxY, 300.0f, 0.6f);
}

TEST(SpriteShapes, NamesPickTheirShapeWhateverTheirCase) {
    EXPECT_EQ(engine::ShapeOfSprite(""), engine::SpriteShape::Rectangle);
    EXPECT_EQ(engine::ShapeOfSprite("Knob"), engine::SpriteShape::Circle);
    EXPECT_EQ(engine::ShapeOfSprite("JoystickBase"), engine::SpriteShape::Circle);
    EXPECT_EQ(engine::ShapeOfSprite("UISprite"), engine::SpriteShape::Rounded);
    EXPECT_EQ(engine::ShapeOfSprite("Checkmark"), engine::SpriteShape::Checkmark);
    EXPECT_EQ(engine::ShapeOfSprite("ring"), engine::SpriteShape::Ring);
    // A name that matches no known shape falls back to the plain rectangle.
    EXPECT_EQ(engine::ShapeOfSprite("coin_icon"), engine::SpriteShape::Rectangle);
}

}  // namespace
