// Layout in screen pixels, the draw list's order, hit testing and rich text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;
using ui_test::UiProbe;

namespace {

class LayoutAndHitTest : public ::testing::Test, public UiFixture {};

// Two canvases: the one later in the file is below (sorting order 0), the first on top (5).
const char* kTwoCanvases = R"({"objects": [
  {"name": "Top", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
    {"name": "Dialog", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}}, {"type": "Image"}],
     "children": [{"name": "Ok", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}}, {"type": "Image"}, {"type": "Button"}]}]}]},
  {"name": "Bottom", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image"}, {"type": "Button"}]}]}
]})";

}  // namespace

TEST_F(LayoutAndHitTest, RectsFollowAnchorsPivotAndTheCanvasScaler) {
    Screen::SetResolution(1600, 1200);
    Load(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [800, 600]}}], "children": [
      {"name": "Coins", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -5],
        "sizeDelta": [100, 50]}}],
       "children": [{"name": "Icon", "components": [{"type": "RectTransform", "fields": {
         "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0], "pivot": [0, 0]}}]}]},
      {"name": "Bar", "scale": [0.5, 1, 1], "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 20]}}]}]}]})");
    EXPECT_EQ(Get<RectTransform>("Canvas/Coins")->rect(), (Rect{1380, 1090, 200, 100}));
    EXPECT_EQ(Get<RectTransform>("Canvas/Coins/Icon")->rect(), (Rect{1380, 1090, 100, 100}));
    // Scaled to half its width about its pivot at the bottom centre.
    EXPECT_EQ(Get<RectTransform>("Canvas/Bar")->rect(), (Rect{400, 0, 800, 40}));
    Screen::SetResolution(800, 600);
    EXPECT_EQ(Get<RectTransform>("Canvas/Coins")->rect(), (Rect{690, 545, 100, 50}));

    // A world-space canvas is laid out in its own units around its pivot and takes no touches.
    Load(R"({"objects": [{"name": "BossBar", "components": [
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
        {"type": "RectTransform", "fields": {"sizeDelta": [2, 0.25]}}], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]}]})");
    EXPECT_EQ(Get<RectTransform>("BossBar/Fill")->rect(), (Rect{-1, -0.125f, 2, 0.25f}));
    EXPECT_FALSE(ui().Raycast({0, 0}));
    auto items = ui().BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].worldCanvas, At("BossBar"));
}

// With a banner across the top the screens lay out in the rest: the scaler scales for that
// area, and Expand keeps the whole reference layout inside it at any window shape.
TEST_F(LayoutAndHitTest, TheScalerScalesForTheAreaTheCanvasLaysOutIn) {
    struct Case {
        int width, height;
        float bannerHeight;
        const char* mode;
        bool fitsSafeArea;
        float scale;
    } cases[] = {
        {1280, 720, 100, "MatchWidthOrHeight", true, std::sqrt(620.0f / 720.0f)},
        {1280, 720, 100, "Expand", true, 620.0f / 720.0f},
        {1280, 720, 100, "Expand", false, 1.0f},  // the ad views' own canvas: the whole window
        {800, 600, 100, "Expand", true, 800.0f / 1280.0f},
        {1024, 768, 0, "Expand", true, 1024.0f / 1280.0f},
        {1920, 1080, 100, "Expand", true, 980.0f / 720.0f},
        {1024, 768, 0, "Shrink", true, 768.0f / 720.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case loads beside the last: a canvas of its own name.
        const std::string canvas = "Canvas" + std::to_string(n++);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.mode
                                        << (c.fitsSafeArea ? "" : " whole screen"));
        Screen::SetResolution(c.width, c.height);
        Screen::SetReserved({.top = c.bannerHeight});
        Load(std::string(R"({"objects": [{"name": ")" + canvas + R"(", "components": [
            {"type": "Canvas", "fields": {"fitsSafeArea": )") +
             (c.fitsSafeArea ? "true" : "false") + R"(}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
              "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
              "screenMatchMode": ")" +
             c.mode + R"("}}], "children": [
          {"name": "Panel", "components": [{"type": "RectTransform", "fields": {
            "sizeDelta": [1280, 720]}}]}]}]})");
        EXPECT_NEAR(Get<Canvas>(canvas)->scaleFactor(), c.scale, 1e-4f);
        if (std::string(c.mode) == "Expand" && c.fitsSafeArea) {
            const Rect panel = Get<RectTransform>(canvas + "/Panel")->rect();
            const Rect area = Screen::safeArea();
            EXPECT_GE(panel.x, area.x - 0.01f);
            EXPECT_GE(panel.y, area.y - 0.01f);
            EXPECT_LE(panel.xMax(), area.xMax() + 0.01f);
            EXPECT_LE(panel.yMax(), area.yMax() + 0.01f);
        }
    }
}

TEST_F(LayoutAndHitTest, HitTestingPicksTheTopMostWidgetAndSkipsHiddenOnes) {
    Load(kTwoCanvases);
    auto handlerAt = [&](Vector2 p) { return ui().Raycast(p).handler; };
    auto* ok = Get<Button>("Top/Dialog/Ok");
    auto* back = Get<Button>("Bottom/Back");

    EXPECT_EQ(handlerAt({640, 360}), ok);
    // The dialog's own image catches the press: it does not fall through to the back.
    EXPECT_TRUE(ui().Raycast({760, 360}));
    EXPECT_EQ(handlerAt({760, 360}), nullptr);
    EXPECT_EQ(handlerAt({10, 10}), back);

    Get<Image>("Top/Dialog")->raycastTarget = false;
    EXPECT_EQ(handlerAt({760, 360}), back);
    At("Top/Dialog/Ok")->SetActive(false);
    EXPECT_EQ(handlerAt({640, 360}), back);
    At("Top/Dialog/Ok")->SetActive(true);
    At("Top")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(handlerAt({640, 360}), back);

    // Drawn bottom first: the lower canvas, then the dialog and its button.
    std::vector<std::string> order;
    for (const UiDrawItem& item : ui().BuildDrawList())
        order.push_back(World::PathOf(*item.object));
    EXPECT_EQ(order, (std::vector<std::string>{"Bottom/Back", "Top/Dialog", "Top/Dialog/Ok"}));
}

// A level button with its label and a lock over it, a full-screen hint image drawn above the
// buttons (decorative), and a dialog whose backdrop blocks what is under it.
const char* kDecoratedButtons = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Brake", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.25, 0.5], "anchorMax": [0.25, 0.5], "sizeDelta": [100, 50]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Probe", "method": "UiProbe.Ping"}]}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "BRAKE"}}]}]},
    {"name": "Level2", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.75, 0.5], "anchorMax": [0.75, 0.5], "sizeDelta": [100, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Probe", "method": "UiProbe.Add", "argument": 10}]}}],
     "children": [{"name": "Lock", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}}, {"type": "Image"}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "LOCKED"}}]}]}]},
    {"name": "Hints", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": false}}],
     "children": [{"name": "Hint", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1280, 720]}}, {"type": "Text", "fields": {"text": "drag the throttle"}}]}]},
    {"name": "Dialog", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}}]}]}
]})";

TEST_F(LayoutAndHitTest, DecorationsLetPressesThroughAndBlockersStopThem) {
    Load(kDecoratedButtons);
    auto* probe = Get<UiProbe>("Probe");
    const Vector2 brake{320, 360};
    const Vector2 lock{960, 360};
    const Vector2 levelEdge{960 + 45, 360 + 45};  // on the button, off the lock

    // The hint group and its text are drawn over the button and still the button takes it.
    EXPECT_EQ(ui().Raycast(brake).handler, Get<Button>("Canvas/Brake"));
    Tap(brake);
    EXPECT_EQ(probe->pings, 1);
    // The lock takes the press and keeps it from the level button; beside the lock the button
    // works.
    EXPECT_TRUE(ui().Raycast(lock));
    EXPECT_EQ(ui().Raycast(lock).handler, nullptr);
    Tap(lock);
    EXPECT_EQ(probe->total, 0.0f);
    Tap(levelEdge);
    EXPECT_EQ(probe->total, 10.0f);
    // The same through the scenario's tap, which clicks at the middle of a path's rect.
    ASSERT_TRUE(Script("tap \"Canvas/Level2/Lock\"\ntap \"Canvas/Brake\"\n"));
    EXPECT_EQ(probe->total, 10.0f);
    EXPECT_EQ(probe->pings, 2);
    // A dialog's backdrop covers both.
    At("Canvas/Dialog")->SetActive(true);
    Tap(brake);
    Tap(levelEdge);
    EXPECT_EQ(probe->pings, 2);
    EXPECT_EQ(probe->total, 10.0f);
    // With the hint group taking presses (the old fault), nothing under it answers.
    At("Canvas/Dialog")->SetActive(false);
    Get<Image>("Canvas/Hints")->raycastTarget = true;
    Tap(brake);
    EXPECT_EQ(probe->pings, 2);
}

TEST_F(LayoutAndHitTest, RichTextRunsCarryTheirStylesAndUnknownTagsStayAsText) {
    const Color base{0, 0, 0, 1};
    auto runs =
        RichText::Parse("Coins: <b><color=#ff0000>450</color></b> <size=20>x</size>", base, 14);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"Coins: ", base, 14, false, false}));
    EXPECT_EQ(runs[1], (TextRun{"450", Color{1, 0, 0, 1}, 14, true, false}));
    EXPECT_EQ(runs[2], (TextRun{" ", base, 14, false, false}));
    EXPECT_EQ(runs[3], (TextRun{"x", base, 20, false, false}));
    EXPECT_EQ(RichText::StripTags("a <u>b</u> <color=nope>c</i>"), "a <u>b</u> <color=nope>c</i>");
    EXPECT_EQ(RichText::StripTags("<i>50%</i> <3"), "50% <3");
}

TEST_F(LayoutAndHitTest, APressOffTheWidgetsGoesToTheColliderUnderThePointer) {
    struct Crate : Component {
        void OnMouseDown() override { ++downs; }
        int downs = 0;
    };
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fire", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "RectTransform"}]}]}]})");
    auto* crate = w.CreateWith<Crate>("Crate");
    ColliderPick installed = UiSystem::colliderPick();
    // Stands in for the camera ray and the physics query: the crate fills the left of the screen.
    UiSystem::SetColliderPick(
        [&](const Vector2& p) { return p.x < 320 ? &crate->gameObject() : nullptr; });
    Tap({100, 360});
    Tap({640, 360});  // on the button, which keeps the press
    Tap({900, 360});
    ui().PointerDown(3, {100, 360});  // a second finger is not the primary pointer
    UiSystem::SetColliderPick(installed);
    EXPECT_EQ(crate->downs, 1);
}

TEST_F(LayoutAndHitTest, FillShapesUncoverTheirFillAmountOfTheImage) {
    auto area = [](const std::vector<Vector2>& p) {
        float twice = 0.0f;
        for (size_t i = 0; i < p.size(); ++i) {
            const Vector2& a = p[i];
            const Vector2& b = p[(i + 1) % p.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::fabs(twice) * 0.5f;
    };
    // Radial fills go by angle: on a square, multiples of 45 degrees uncover that share of it.
    const Rect square{100, 100, 200, 200};
    const struct {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    } cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f},  {FillMethod::Vertical, 1, true, 0.7f},
        {FillMethod::Radial360, 0, true, 0.125f}, {FillMethod::Radial360, 2, false, 0.625f},
        {FillMethod::Radial360, 1, true, 1.0f},   {FillMethod::Radial180, 0, true, 0.5f},
        {FillMethod::Radial180, 3, false, 1.0f},  {FillMethod::Radial90, 2, true, 0.5f},
    };
    for (auto c : cases) {
        auto fan = FillFan(square, c.amount, c.method, c.origin, c.clockwise);
        EXPECT_NEAR(area(fan), c.amount * 40000.0f, 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " at " << c.amount;
    }
    EXPECT_TRUE(FillFan(square, 0.0f, FillMethod::Radial360, 0, true).empty());
    // Clockwise from the bottom on the screen (y up) passes the left side first.
    auto quarter = FillFan(square, 0.25f, FillMethod::Radial360, 0, true);
    EXPECT_NEAR(quarter.back().x, 100.0f, 1e-3f);
    EXPECT_NEAR(quarter.back().y, 200.0f, 1e-3f);
    // From the right edge, a horizontal fill keeps to the right.
    EXPECT_EQ(FillFan(square, 0.25f, FillMethod::Horizontal, 1, true)[0], Vector2(250, 100));
}
