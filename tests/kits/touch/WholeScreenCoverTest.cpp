// A dialog's backdrop covers the whole screen, whatever canvas it sits on and whatever the ad
// views reserve, and does nothing while it is hidden.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "kits/touch/WholeScreenCover.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class WholeScreenCoverTest : public ::testing::Test {
protected:
    ~WholeScreenCoverTest() override { Screen::Reset(); }

    // A root canvas and, under it, a backdrop with the cover (shown or not).
    RectTransform* Backdrop(bool fitsSafeArea, float scale, bool shown = true) {
        GameObject* canvasObject = w.Create("Canvas");
        canvasObject->AddComponent<Canvas>()->fitsSafeArea = fitsSafeArea;
        canvasObject->AddComponent<CanvasScaler>()->scaleFactor = scale;
        GameObject* backdrop = w.Create("Backdrop", canvasObject);
        backdrop->SetActive(shown);
        auto* rect = backdrop->AddComponent<RectTransform>();
        backdrop->AddComponent<touch::WholeScreenCover>();
        return rect;
    }

    TestWorld w;
};

void ExpectWholeScreen(const RectTransform& rect) {
    const Rect r = rect.rect();
    EXPECT_NEAR(r.x, 0.0f, 1e-3f);
    EXPECT_NEAR(r.y, 0.0f, 1e-3f);
    EXPECT_NEAR(r.width, static_cast<float>(Screen::width()), 1e-3f);
    EXPECT_NEAR(r.height, static_cast<float>(Screen::height()), 1e-3f);
}

TEST_F(WholeScreenCoverTest, CoversTheWholeScreenOnEveryKindOfCanvas) {
    struct Case {
        const char* name;
        bool fitsSafeArea;
        float scale;
        ScreenInsets strips;
    };
    const Case cases[] = {
        {"safe-area canvas, banner and medium rectangle", true, 1.0f, {0, 300, 0, 90}},
        {"safe-area canvas, scaled", true, 2.0f, {40, 300, 20, 90}},
        {"canvas that opted out of the safe area", false, 1.0f, {0, 300, 0, 90}},
        {"canvas that opted out, scaled", false, 1.5f, {40, 300, 20, 90}},
        {"strips wider than the screen", true, 1.0f, {0, 2000, 0, 900}},
        {"nothing reserved", true, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetReserved(c.strips);
        RectTransform* rect = Backdrop(c.fitsSafeArea, c.scale);
        w.Frames(1);
        ExpectWholeScreen(*rect);
        // The ads change what they reserve as they come and go; the cover follows.
        Screen::SetReserved({});
        w.Frames(1);
        ExpectWholeScreen(*rect);
        Destroy(&rect->gameObject().transform().parent()->gameObject());
        w.Frames(1);
    }
}

TEST_F(WholeScreenCoverTest, HiddenItIsLeftAloneAndShownItCoversAtOnce) {
    Screen::SetReserved({0, 300, 0, 90});
    RectTransform* rect = Backdrop(true, 1.0f, /*shown=*/false);
    const Vector2 sizeAsLoaded = rect->sizeDelta;
    w.Frames(3);
    EXPECT_EQ(rect->sizeDelta, sizeAsLoaded);

    // Shown between frames (as a dialog's backdrop is), it covers before the next is drawn.
    rect->gameObject().SetActive(true);
    ExpectWholeScreen(*rect);
}

}  // namespace
