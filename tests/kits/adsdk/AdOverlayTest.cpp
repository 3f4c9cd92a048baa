// What the ad network puts on screen: views where they belong, the full-screen ad with its
// countdown and close button, the debugger panel; all on a canvas that survives loads.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "kits/adsdk/AdSdk.h"
#include "tests/support/TestWorld.h"

using namespace adsdk;
using testing_support::TestWorld;

namespace {

class AdOverlayTest : public ::testing::Test {
protected:
    // The latencies are set to 0 before InitializeSdk, and one frame lets its answer arrive, so
    // tests begin with an initialised network. The sdk reference points into the world, which is
    // why world is declared first.
    AdOverlayTest() : world(0.05), sdk(*world.world().system<AdSdk>()) {
        engine::Screen::Reset();
        sdk.settings().initializeLatency = 0.0f;
        sdk.settings().loadLatency = 0.0f;
        sdk.settings().fullScreenAdSeconds = 5.0f;
        sdk.InitializeSdk();
        world.Frames(1);
    }

    engine::GameObject* Find(const char* path) { return world.world().FindByPath(path); }
    // False both for a missing object and for one hidden by itself or by a parent, so it can be
    // asked before anything is created.
    bool Shown(const char* path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    // The path must exist; a missing object is dereferenced here. Tests therefore assert that the
    // widget is shown first.
    engine::Rect RectOf(const char* path) {
        return Find(path)->GetComponent<engine::RectTransform>()->rect();
    }
    // A tap (press and release) at the centre of a widget, through the screen's hit testing.
    void Tap(const char* path) {
        const engine::Rect r = RectOf(path);
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::UiSystem* ui = engine::UiSystem::current();
        // Press and release land on the same point, so nothing is taken for a drag. A widget
        // covered by another would not get the tap, which calling its handler directly would hide.
        ui->PointerDown(engine::kMousePointer, centre);
        ui->PointerUp(engine::kMousePointer, centre);
    }

    TestWorld world;
    AdSdk& sdk;
};

TEST_F(AdOverlayTest, BannerOnOpaqueBlackAtTheTopAndMRecAtTheBottomRight) {
    ASSERT_NE(Find("AdCanvas"), nullptr);
    world.Create("SceneObject");
    // The ordinary object shows that the unload really ran; only then does the canvas still being
    // there mean something.
    world.world().UnloadSceneObjects();  // what a scene load does
    EXPECT_EQ(Find("SceneObject"), nullptr);
    ASSERT_NE(Find("AdCanvas"), nullptr);
    sdk.CreateBanner("banner", AdViewPosition::TopCenter);
    sdk.SetBannerBackgroundColor("banner", AdColor{0, 0, 0, 1});
    sdk.CreateMRec("mrec", AdViewPosition::BottomRight);
    // Enough frames for both views to load with a latency of 0, so that being hidden is a matter
    // of not having been shown, not of still loading.
    world.Frames(2);
    EXPECT_FALSE(Shown("AdCanvas/Banner"));  // created hidden
    EXPECT_FALSE(Shown("AdCanvas/MRec"));

    sdk.ShowBanner("banner");
    sdk.ShowMRec("mrec");
    world.Frames(1);
    ASSERT_TRUE(Shown("AdCanvas/Banner"));
    ASSERT_TRUE(Shown("AdCanvas/MRec"));
    const float w = static_cast<float>(engine::Screen::width());
    const engine::Rect banner = RectOf("AdCanvas/Banner");
    // The y axis starts at the bottom of the screen: the top edge of the banner equals the screen
    // height, and the rectangle ad below has its y at 0.
    EXPECT_FLOAT_EQ(banner.y + banner.height, static_cast<float>(engine::Screen::height()));
    EXPECT_FLOAT_EQ(banner.x, 0.0f);
    EXPECT_FLOAT_EQ(banner.width, w);
    const engine::Rect creative = RectOf("AdCanvas/Banner/Creative");
    // The black strip spans the full width while the creative inside it is only centred, so its
    // middle is compared, with half a pixel of slack.
    EXPECT_NEAR(creative.x + creative.width / 2, w / 2, 0.5f);
    // The extra parentheses around the colour keep the macro from splitting it at the commas.
    EXPECT_EQ(Find("AdCanvas/Banner")->GetComponent<engine::Image>()->color,
              (engine::Color{0, 0, 0, 1}));
    const engine::Rect mrec = RectOf("AdCanvas/MRec");
    EXPECT_FLOAT_EQ(mrec.x + mrec.width, w);
    EXPECT_FLOAT_EQ(mrec.y, 0.0f);

    int clicks = 0;
    sdk.MRec.OnAdClickedEvent.Subscribe(nullptr,
                                        [&](const std::string&, const AdInfo&) { ++clicks; });
    Tap("AdCanvas/MRec");
    world.Frames(1);
    EXPECT_EQ(clicks, 1);

    // Hiding one view must leave the other alone, hence the check of both.
    sdk.HideBanner("banner");
    world.Frames(1);
    EXPECT_FALSE(Shown("AdCanvas/Banner"));
    EXPECT_TRUE(Shown("AdCanvas/MRec"));
}

TEST_F(AdOverlayTest, FullScreenAdCountsDownAndItsCloseButtonEndsItWithoutReward) {
    int rewards = 0, hidden = 0;
    sdk.Rewarded.OnAdReceivedRewardEvent.Subscribe(
        nullptr, [&](const std::string&, const Reward&, const AdInfo&) { ++rewards; });
    sdk.Rewarded.OnAdHiddenEvent.Subscribe(nullptr,
                                           [&](const std::string&, const AdInfo&) { ++hidden; });
    // Loading and showing each get their own frame, because the ad must be ready before it can be
    // shown.
    sdk.LoadRewardedAd("rewarded");
    world.Frames(1);
    sdk.ShowRewardedAd("rewarded");
    world.Frames(1);
    ASSERT_TRUE(Shown("AdCanvas/FullScreenAd"));
    const engine::Rect full = RectOf("AdCanvas/FullScreenAd");
    EXPECT_FLOAT_EQ(full.width, static_cast<float>(engine::Screen::width()));
    EXPECT_FLOAT_EQ(full.height, static_cast<float>(engine::Screen::height()));
    EXPECT_EQ(Find("AdCanvas/FullScreenAd/Title")->GetComponent<engine::Text>()->text,
              "Test rewarded ad");
    // Of the 5 s, 2 s and the frame before have run, so a little under 3 s remain and the label
    // shows 3.
    world.Seconds(2.0);
    EXPECT_EQ(Find("AdCanvas/FullScreenAd/Countdown")->GetComponent<engine::Text>()->text,
              "Reward in 3 s");

    // The tap comes well before the countdown ends. That is what makes the missing reward
    // meaningful: the ad is hidden once, but nothing is earned.
    Tap("AdCanvas/FullScreenAd/Close");
    world.Frames(2);
    EXPECT_FALSE(Shown("AdCanvas/FullScreenAd"));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdOverlayTest, MediationDebuggerOpensAsAPanelAndCloses) {
    // A unit has to have been loaded for the panel to have something to list; with no latency it
    // is ready by the next frame.
    sdk.LoadInterstitial("inter");
    world.Frames(1);
    sdk.ShowMediationDebugger();
    world.Frames(1);
    ASSERT_TRUE(Shown("AdCanvas/MediationDebugger"));
    const std::string lines =
        Find("AdCanvas/MediationDebugger/Lines")->GetComponent<engine::Text>()->text;
    EXPECT_NE(lines.find("INTER \"inter\": ready"), std::string::npos) << lines;
    Tap("AdCanvas/MediationDebugger/Close");
    world.Frames(1);
    // The flag in the network and the panel on the canvas are separate, so both are checked after
    // the tap.
    EXPECT_FALSE(sdk.mediationDebuggerShowing());
    EXPECT_FALSE(Shown("AdCanvas/MediationDebugger"));
}

}  // namespace
