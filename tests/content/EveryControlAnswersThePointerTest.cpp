// Every control a screen shows answers a press at its middle, as a player's click there
// would land, unless something a player can see lies over it (a dialog's backdrop, a lock).
// A transparent picture that takes presses is the fault this looks for.
#include <gtest/gtest.h>

#include <functional>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/PlayContext.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Opens screens, walks the active objects for components that take the pointer, and casts a ray at
// the middle of each one's frame. Those that do not get their own hit are listed with what took
// it, so an empty list is a pass. The handler pointers are borrowed from the world, so a list is
// gathered and used before the world runs on. Each test sets the content folder before loading and
// resets the play context afterwards.
struct Control {
    Component* handler;
    std::string path;
};

// A control on a switched-off canvas (a closed Tab panel) is not on screen at all.
bool OnShownCanvas(const GameObject& o) {
    // Starts at the object itself and climbs to the root, so one disabled canvas at any height
    // hides it; with no canvas on the way it counts as shown.
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        for (Canvas* canvas : t->gameObject().GetComponents<Canvas>()) {
            if (!canvas->enabled()) return false;
        }
    }
    return true;
}

std::vector<Control> ShownControls(World& world) {
    std::vector<Control> out;
    // A std::function, so that the lambda can call itself for the children.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            auto* selectable = dynamic_cast<Selectable*>(c.get());
            if (selectable && !selectable->IsInteractable()) continue;  // faded out by a group
            if (h && c->isActiveAndEnabled() && h->AcceptsPointer() &&
                o.GetComponent<RectTransform>() && OnShownCanvas(o)) {
                out.push_back({c.get(), World::PathOf(o)});
            }
        }
        for (Transform* child : o.transform().children()) visit(child->gameObject());
    };
    for (GameObject* root : world.roots()) visit(*root);
    return out;
}

// Controls that a press at their middle does not reach, with what took it instead.
std::vector<std::string> Unreachable(World& world, bool strict) {
    UiSystem& ui = *world.system<UiSystem>();
    std::vector<std::string> faults;
    for (const Control& c : ShownControls(world)) {
        Vector2 middle = RectTransform::FrameOf(c.handler->gameObject()).ToPixels().center();
        UiSystem::Hit hit = ui.Raycast(middle);
        if (hit.handler == c.handler) continue;
        // Something visible is in the way only if it takes no presses itself and its alpha is
        // above 0.05: a backdrop at 0.5 is excused, a picture at 0 is reported. Another control
        // that takes the press is a fault at any alpha.
        bool seenBlocker = hit && !hit.handler && hit.graphic->color.w > 0.05f;
        // Strict callers get the visible blockers reported as well.
        if (!strict && seenBlocker) continue;
        faults.push_back(c.path + " <- " +
                         (hit ? World::PathOf(hit.graphic->gameObject()) : "nothing"));
    }
    return faults;
}

class EveryControlTest : public ::testing::Test {
protected:
    void SetUp() override { SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content"); }
    void TearDown() override { touch::PlayContext::Reset(); }
};

}  // namespace

TEST_F(EveryControlTest, EveryShownControlOfEveryScreenAnswersAPressAtItsMiddle) {
    TestWorld probe;
    for (const SceneInfo& scene : SceneManager::current().buildTable()) {
        SCOPED_TRACE(scene.name);
        TestWorld w;
        ASSERT_TRUE(SceneManager::current().LoadSceneNow(scene));
        w.Seconds(0.5);
        // Comparing with an empty list, rather than testing for emptiness, prints the paths of the
        // faults.
        EXPECT_EQ(Unreachable(w.world(), false), std::vector<std::string>{});
    }
}

TEST_F(EveryControlTest, EveryDrivingAndOnFootControlTakesTheMouseItself) {
    TestWorld w;
    ASSERT_TRUE(SceneManager::current().LoadSceneNow(3));
    w.Seconds(0.5);
    World& world = w.world();
    // The dialog has to go first, since the strict check would report each control it covers.
    world.FindByPath("Canvas/MissionDilog/OkButton")->GetComponent<Button>()->Press();
    w.Frames(2);
    EXPECT_EQ(Unreachable(world, true), std::vector<std::string>{});
    // Going on foot changes which controls are shown, so the check is made a second time.
    world.FindByPath("Canvas/GameplayPanel/ControllerButtons/OnFootButton")
        ->GetComponent<Button>()
        ->Press();
    w.Frames(2);
    EXPECT_EQ(Unreachable(world, true), std::vector<std::string>{});
}

TEST_F(EveryControlTest, TheRangesOpenTabPanelTakesPressesOverTheLookPad) {
    TestWorld w;
    runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
    auto done = runner.RunText("load 7\nseconds 0.5\nkey.tap Tab\nframes 3\n", "range.scenario");
    ASSERT_TRUE(done) << done.error();
    GameObject* panel = w.world().FindByPath("GunSettingsPanel");
    ASSERT_TRUE(panel);
    // Controls under a disabled canvas are left out of the list, so a closed panel would let the
    // check below pass without testing it.
    ASSERT_TRUE(panel->GetComponent<Canvas>()->enabled()) << "Tab opens the panel";
    EXPECT_EQ(Unreachable(w.world(), false), std::vector<std::string>{});
}
