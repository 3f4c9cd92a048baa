// The screens as a player sees them with the test banner across the top: every control lies
// inside what is left of the window, no two pressable buttons overlap, and a dialog hides
// what is behind it instead of letting its labels read through.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/PlayContext.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr float kBannerHeight = 100.0f;

// A front-end screen and the taps that open it from a fresh store.
struct ScreenCase {
    const char* name;
    const char* script;
};

const ScreenCase kScreens[] = {
    {"consent", "prefs.clear\nload 0\nframes 2\n"},
    {"menu", "prefs.clear\nprefs.int Privacy 1\nload 1\nframes 2\n"},
    {"mode chooser", "prefs.int Privacy 1\nload 1\nframes 2\nclick \"Canvas/Play\"\nframes 1\n"},
    {"settings", "prefs.int Privacy 1\nload 1\nframes 2\nclick \"Canvas/Settings\"\nframes 1\n"},
    {"keys and buttons",
     "prefs.int Privacy 1\nload 1\nframes 2\nclick \"Canvas/Settings\"\nframes 1\n"
     "click \"Canvas/SettingPanel/AudioAndControls/Keys\"\nframes 1\n"},
    {"free coins", "prefs.int Privacy 1\nload 1\nframes 2\nclick \"Canvas/FreeCoins\"\nframes 1\n"},
    {"exit question", "prefs.int Privacy 1\nload 1\nframes 2\nclick \"Canvas/Exit\"\nframes 1\n"},
    {"more games", "prefs.int Privacy 1\nload 1\nframes 2\nclick \"Canvas/MoreGames\"\nframes 1\n"},
    {"levels", "prefs.clear\nload 2\nframes 2\n"},
    {"weapons", "prefs.clear\nload 2\nframes 2\nclick \"Canvas/Play\"\nframes 2\n"},
    {"weapon short of coins",
     "prefs.clear\nload 2\nframes 2\nclick \"Canvas/Play\"\nframes 2\n"
     "click \"WeaponPanel/Next\"\nframes 1\nclick \"WeaponPanel/Buy\"\nframes 1\n"},
    {"garage vehicles", "prefs.clear\nprefs.int TotalCoins 900\nload 4\nframes 2\n"},
    {"garage short of coins",
     "prefs.clear\nload 4\nframes 2\nclick \"VehicleScreen/Right\"\nframes 1\n"
     "click \"VehicleScreen/Buy\"\nframes 1\n"},
    {"garage tracks", "prefs.clear\nload 4\nframes 2\nclick \"VehicleScreen/Tracks\"\nframes 1\n"},
};

bool OnShownCanvas(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        for (Canvas* canvas : t->gameObject().GetComponents<Canvas>()) {
            if (!canvas->enabled()) return false;
        }
    }
    return true;
}

struct Control {
    Component* handler;
    std::string path;
    Rect rect;
};

// Every pressable widget the screen shows, covered or not.
std::vector<Control> ShownControls(World& world) {
    std::vector<Control> out;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && h->AcceptsPointer() &&
                o.GetComponent<RectTransform>() && OnShownCanvas(o)) {
                out.push_back({c.get(), World::PathOf(o), RectTransform::FrameOf(o).ToPixels()});
            }
        }
        for (Transform* child : o.transform().children()) visit(child->gameObject());
    };
    for (GameObject* root : world.roots()) visit(*root);
    return out;
}

bool Inside(const Rect& r, const Rect& area) {
    constexpr float kSlack = 0.5f;
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.xMax() <= area.xMax() + kSlack &&
           r.yMax() <= area.yMax() + kSlack;
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// What a player could not use or could press by mistake: controls outside the safe area,
// and buttons a press can reach that overlap another such button.
std::vector<std::string> LayoutFaults(World& world) {
    std::vector<std::string> faults;
    const Rect area = Screen::safeArea();
    const UiSystem& ui = *world.system<UiSystem>();
    std::vector<Control> buttons;
    for (const Control& c : ShownControls(world)) {
        if (!Inside(c.rect, area)) faults.push_back(c.path + " is not inside the screen");
        if (dynamic_cast<Button*>(c.handler) && ui.Raycast(c.rect.center()).handler == c.handler)
            buttons.push_back(c);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            if (OverlapArea(buttons[i].rect, buttons[j].rect) > 1.0f)
                faults.push_back(buttons[i].path + " overlaps " + buttons[j].path);
        }
    }
    return faults;
}

// Whether two widgets belong to different screens or to different parts of one screen (a
// dialog and the screen it opens over), rather than to one panel.
bool ApartBelowTheirCanvas(const GameObject& a, const GameObject& b) {
    const Transform* common = nullptr;
    for (const Transform* x = &a.transform(); x && !common; x = x->parent()) {
        for (const Transform* y = &b.transform(); y; y = y->parent()) {
            if (x == y) {
                common = x;
                break;
            }
        }
    }
    if (!common) return true;
    const Canvas* canvas = common->gameObject().GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

// Texts drawn under a dialog that show through it: a text overlapping an earlier one of
// another part of the screen, with images of that other part drawn between them (the
// dialog's panel, its backdrop) that do not hide the earlier.
std::vector<std::string> ReadThrough(World& world) {
    std::vector<std::string> faults;
    const std::vector<UiDrawItem> items = world.system<UiSystem>()->BuildDrawList();
    for (size_t below = 0; below < items.size(); ++below) {
        const UiDrawItem& hidden = items[below];
        if (hidden.kind != UiDrawItem::Kind::Text || hidden.text.empty()) continue;
        for (size_t above = below + 1; above < items.size(); ++above) {
            const UiDrawItem& over = items[above];
            if (over.kind != UiDrawItem::Kind::Text || over.text.empty()) continue;
            if (OverlapArea(hidden.rect, over.rect) <= 1.0f) continue;
            float seen = 1.0f;  // how much of the hidden text still shows
            bool covered = false;
            for (size_t k = below + 1; k < above; ++k) {
                const UiDrawItem& image = items[k];
                if (image.kind != UiDrawItem::Kind::Image || image.color.w <= 0.0f) continue;
                if (OverlapArea(image.rect, hidden.rect) <= 1.0f) continue;
                if (!image.object || !hidden.object ||
                    !ApartBelowTheirCanvas(*image.object, *hidden.object))
                    continue;
                covered = true;
                seen *= 1.0f - std::clamp(image.color.w, 0.0f, 1.0f);
            }
            if (covered && seen > 0.01f) {
                faults.push_back("\"" + hidden.text + "\" shows through under \"" + over.text +
                                 "\"");
                break;
            }
        }
    }
    return faults;
}

class ScreensWithTheBannerUpTest : public ::testing::Test {
protected:
    void SetUp() override { SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content"); }
    void TearDown() override {
        Screen::Reset();
        touch::PlayContext::Reset();
    }
    void Open(TestWorld& w, const char* script) {
        runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
        auto done = runner.RunText(script, "screen.scenario");
        ASSERT_TRUE(done) << done.error();
    }
};

}  // namespace

TEST_F(ScreensWithTheBannerUpTest, EveryControlFitsAndNoTwoButtonsOverlapAtAnyWindowSize) {
    struct Size {
        int width, height;
    };
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        TestWorld w;
        Open(w, screen.script);
        // The layout follows the screen at once: one opened screen serves every size.
        for (Size size : {Size{1280, 720}, Size{1024, 768}, Size{1920, 1080}, Size{800, 600}}) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
            Screen::SetResolution(size.width, size.height);
            Screen::SetReserved({.top = kBannerHeight});
            EXPECT_EQ(LayoutFaults(w.world()), std::vector<std::string>{});
        }
        Screen::Reset();
    }
}

TEST_F(ScreensWithTheBannerUpTest, NothingBehindADialogReadsThroughIt) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        TestWorld w;
        Open(w, screen.script);
        Screen::SetReserved({.top = kBannerHeight});
        EXPECT_EQ(ReadThrough(w.world()), std::vector<std::string>{});
        Screen::Reset();
    }
}

TEST_F(ScreensWithTheBannerUpTest, NothingBehindTheRunsDialogsReadsThroughThem) {
    TestWorld w;
    Open(w, "prefs.clear\nload 3\nseconds 0.5\n");
    World& world = w.world();
    const char* dialogs[] = {"Canvas/MissionDilog",   "Canvas/WinDialoug",
                             "Canvas/GameOverDilog",  "Canvas/GameOverDilog1",
                             "Canvas/GameOverDilog2", "Canvas/GamePauseDilog",
                             "Canvas/AmmoZeroPAnel",  "Canvas/RateUsDilog"};
    for (const char* path : dialogs) world.FindByPath(path)->SetActive(false);
    for (const char* path : dialogs) {
        SCOPED_TRACE(path);
        GameObject* dialog = world.FindByPath(path);
        ASSERT_NE(dialog, nullptr);
        dialog->SetActive(true);
        EXPECT_EQ(ReadThrough(world), std::vector<std::string>{});
        dialog->SetActive(false);
    }
}
