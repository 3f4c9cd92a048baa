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

// Where a text's letters are, about: a label's box is often wider than what it says. Letters
// average half the font size across: a little wider than most of them are.
Rect InkOf(const UiDrawItem& text) {
    size_t lines = 1, longest = 0, run = 0;
    for (size_t i = 0; i < text.text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.text[i]);
        if (c == '\n') {
            ++lines;
            run = 0;
        } else if ((c & 0xC0) != 0x80) {  // one per character, not per byte
            longest = std::max(longest, ++run);
        }
    }
    const float width = std::min(text.rect.width, 0.5f * text.fontSize * longest);
    const float height = std::min(text.rect.height, 1.3f * text.fontSize * lines);
    const int anchor = static_cast<int>(text.alignment);
    const float across = (anchor % 3) * 0.5f;       // left, centre, right
    const float down = 1.0f - (anchor / 3) * 0.5f;  // upper, middle, lower
    return {text.rect.x + (text.rect.width - width) * across,
            text.rect.y + (text.rect.height - height) * down, width, height};
}

// Texts drawn under a dialog that show through it: a text overlapping an earlier one, with
// images drawn between them that cover the earlier whole (the dialog's panel, its backdrop)
// and together do not hide it. A button's picture over a corner of a heading's box is not a
// dialog over the heading.
std::vector<std::string> ReadThrough(World& world) {
    std::vector<std::string> faults;
    const std::vector<UiDrawItem> items = world.system<UiSystem>()->BuildDrawList();
    for (size_t below = 0; below < items.size(); ++below) {
        const UiDrawItem& hidden = items[below];
        if (hidden.kind != UiDrawItem::Kind::Text || hidden.text.empty()) continue;
        for (size_t above = below + 1; above < items.size(); ++above) {
            const UiDrawItem& over = items[above];
            if (over.kind != UiDrawItem::Kind::Text || over.text.empty()) continue;
            const Rect ink = InkOf(hidden);
            if (OverlapArea(ink, InkOf(over)) <= 1.0f) continue;
            float seen = 1.0f;  // how much of the hidden text still shows
            bool covered = false;
            for (size_t k = below + 1; k < above; ++k) {
                const UiDrawItem& image = items[k];
                if (image.kind != UiDrawItem::Kind::Image || image.color.w <= 0.0f) continue;
                if (!Inside(ink, image.rect)) continue;
                covered = true;
                seen *= 1.0f - std::clamp(image.color.w, 0.0f, 1.0f);
            }
            if (covered && seen > 0.01f) {
                faults.push_back("\"" + hidden.text.substr(0, 40) + "\" shows through under \"" +
                                 over.text.substr(0, 40) + "\"");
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
    const std::vector<std::vector<const char*>> dialogs = {
        {"Canvas/MissionDilog"},
        {"Canvas/WinDialoug"},
        {"Canvas/GameOverDilog"},
        {"Canvas/GameOverDilog1"},
        {"Canvas/GameOverDilog2"},
        {"Canvas/GamePauseDilog"},
        {"Canvas/GamePauseDilog", "Canvas/GamePauseDilog/LeaveQuestion"},
        {"Canvas/AmmoZeroPAnel"},
        {"Canvas/RateUsDilog"},
        {"Canvas/ControlsHelp"},
    };
    for (const auto& shown : dialogs) {
        for (const char* path : shown) {
            ASSERT_NE(world.FindByPath(path), nullptr) << path;
            world.FindByPath(path)->SetActive(false);
        }
    }
    for (const auto& shown : dialogs) {
        SCOPED_TRACE(shown.back());
        for (const char* path : shown) world.FindByPath(path)->SetActive(true);
        EXPECT_EQ(ReadThrough(world), std::vector<std::string>{});
        for (const char* path : shown) world.FindByPath(path)->SetActive(false);
    }
}
