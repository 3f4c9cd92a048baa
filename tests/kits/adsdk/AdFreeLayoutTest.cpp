// The screens of the game lay out clear of the ad views: with the banner (and on the pause
// dialog the medium rectangle) up, no control a player can press lies under an ad, and every
// control stays inside the window, at small and large windows, 16:9 and 4:3.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "kits/adsdk/AdOverlay.h"
#include "kits/touch/PlayContext.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: a control that
// ends at y 500 may meet a banner that begins there.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Describe(const Rect& r) {
    return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

class AdFreeLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // The members below are built before this body runs, so the world already exists here; what
    // matters is that content folder, prefs and resolution are set before the first script loads a
    // scene.
    AdFreeLayoutTest() {
        SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
        SetLogEcho(false);
        // Prefs held in memory keep the test away from stored ones and give each run the same
        // empty start.
        PlayerPrefs::OpenInMemory();
        Screen::SetResolution(GetParam().first, GetParam().second);
    }
    ~AdFreeLayoutTest() override {
        // The world goes first, while the prefs are open and the screen still has its test size,
        // so that objects being torn down can still use both.
        world.reset();
        SetLogEcho(true);
        Screen::Reset();
        touch::PlayContext::Reset();
        PlayerPrefs::Close();
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the checks after it
    // still run and may fail as a consequence.
    void Do(const std::string& script) {
        auto done = runner->RunText(script, "layout.scenario");
        ASSERT_TRUE(done) << done.error();
    }
    // The ad views on screen, by name.
    std::vector<std::pair<std::string, Rect>> AdViews() {
        std::vector<std::pair<std::string, Rect>> views;
        for (const char* name : {"Banner", "MRec"}) {
            GameObject* view =
                world->world().FindByPath(std::string(adsdk::AdOverlay::kCanvasName) + "/" + name);
            // A view that was never created and one that is hidden are both left out, so the size
            // of the result is the number of ads really on screen.
            if (view && view->activeInHierarchy())
                views.emplace_back(name, RectTransform::FrameOf(*view).ToPixels());
        }
        return views;
    }
    // Controls under an ad or out of the window.
    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        const auto views = AdViews();
        const Rect window{0, 0, static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height())};
        // Held in a std::function because a lambda has no name of its own to call itself by.
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            // An inactive object ends the walk for its whole subtree. The ad canvas is skipped
            // too, or the ads' own controls would be reported as lying under themselves.
            if (!o.activeInHierarchy() || o.name() == adsdk::AdOverlay::kCanvasName) return;
            for (const auto& c : o.components()) {
                auto* h = dynamic_cast<PointerHandler*>(c.get());
                // Only something that can take a press right now counts: an enabled handler that
                // accepts the pointer, on an object with a rectangle to measure.
                if (!h || !c->isActiveAndEnabled() || !h->AcceptsPointer() ||
                    !o.GetComponent<RectTransform>()) {
                    continue;
                }
                const Canvas* canvas = o.GetComponentInParent<Canvas>();
                // World-space canvases have no fixed place in the window, so comparing them with
                // the ads would mean nothing.
                if (!canvas || !canvas->isShown() || canvas->isWorldSpace()) continue;
                Rect r = RectTransform::FrameOf(o).ToPixels();
                const std::string path = World::PathOf(o);
                // Full-screen pads (a look pad) lie under everything by design; they give way.
                bool pad = r.width >= window.width - 1 && r.height >= window.height * 0.5f;
                for (const auto& [name, view] : views) {
                    // A pad is excused only from the overlap check, not from the window check
                    // below. At 1024x768 it has to be at least 1023 wide and 384 high to count as
                    // one.
                    if (!pad && Overlap(r, view))
                        faults.push_back(path + " " + Describe(r) + " under " + name);
                }
                // Half a pixel of slack on each side keeps rounding in the layout from being
                // reported.
                if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > window.width + 0.5f ||
                    r.yMax() > window.height + 0.5f) {
                    faults.push_back(path + " " + Describe(r) + " leaves the window");
                }
                // One handler is enough to judge the object; a second one on it would repeat the
                // same faults.
                break;
            }
            // Children are visited whether or not the parent is a control, since a button can sit
            // inside a plain panel or inside another control.
            for (Transform* child : o.transform().children()) visit(child->gameObject());
        };
        for (GameObject* root : world->world().roots()) visit(*root);
        return faults;
    }

    // Held by pointer so that the destructor can end the world at a moment it chooses, before the
    // global settings are put back.
    std::unique_ptr<testing_support::TestWorld> world =
        std::make_unique<testing_support::TestWorld>();
    std::unique_ptr<runner::ScenarioRunner> runner =
        std::make_unique<runner::ScenarioRunner>(world->world(), 1.0 / 60.0);
};

}  // namespace

TEST_P(AdFreeLayoutTest, NoControlLiesUnderAnAdOrOutsideTheWindow) {
    Do("prefs.int Privacy 1\nprefs.int HSA 1\nload 0\nseconds 7\n");
    // Without this check an empty fault list could simply mean that no ad was up. The later counts
    // serve the same purpose.
    ASSERT_EQ(AdViews().size(), 1u) << "the menu shows the banner";
    // Comparing with an empty list, and not asking empty(), makes a failure print every offending
    // path and rectangle.
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "main menu";
    Do("click \"Canvas/Play\"\nframes 2\nclick \"Canvas/ModePanel/Career\"\nseconds 2\n");
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "level selection";
    Do("load 3\nseconds 1\n");
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "mission briefing";
    Do("click \"Canvas/MissionDilog/OkButton\"\nframes 2\n");
    ASSERT_EQ(AdViews().size(), 1u) << "the run shows the banner";
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "driving";
    Do("key.tap Escape\nseconds 0.5\n");
    ASSERT_EQ(AdViews().size(), 2u) << "the pause dialog shows the medium rectangle";
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "paused";
    // Leaves the pause dialog, closes the full-screen ad and then goes on foot. The ads command
    // reports an error when no full-screen ad is showing, so the close has to follow the ad's
    // appearance.
    Do("key.tap Escape\nseconds 0.5\nads close\nseconds 0.5\nkey.tap E\nframes 3\n");
    EXPECT_EQ(Faults(), std::vector<std::string>{}) << "on foot";
}

// Two shapes at the same width, 16:9 and 4:3, and one large 16:9 window.
INSTANTIATE_TEST_SUITE_P(WindowSizes, AdFreeLayoutTest,
                         ::testing::Values(std::make_pair(1024, 576), std::make_pair(1024, 768),
                                           std::make_pair(3840, 2160)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined with an x, as in 1024x576.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
