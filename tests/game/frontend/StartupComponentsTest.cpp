// The timed splash and the alternative consent dialog; neither starts the ad service.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/frontend/PrivacyPolicyScript.h"
#include "game/frontend/Splash.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::GameObject;

namespace {

// Both components move on to the menu, scene 1. Pref and scene() read -1 for a key never stored
// and before any scene has loaded, which the checks for "nothing happened yet" use.
class StartupComponentsTest : public ::testing::Test, public frontend_testing::FrontendFixture {};

TEST_F(StartupComponentsTest, TheSplashShowsItsPictureThenOpensTheMenuByName) {
    auto* splash = world->CreateWith<game::Splash>("Splash");
    // The picture is assigned before any time passes and starts hidden, so that the splash itself
    // has to switch it on.
    splash->splashPanel = world->Create("Picture");
    splash->splashPanel->SetActive(false);
    // The steps add up: hidden at 0.6 s, shown by 0.8 s, and the menu open by 5.1 s.
    world->Seconds(0.6);
    EXPECT_FALSE(splash->splashPanel->activeSelf());
    world->Seconds(0.2);
    EXPECT_TRUE(splash->splashPanel->activeSelf());
    world->Seconds(4.3);
    EXPECT_EQ(scene(), 1);
}

TEST_F(StartupComponentsTest, TheAlternativeDialogStoresItsOwnKeys) {
    struct Case {
        const char* answer;
        int personalAds;
    };
    for (Case c : {Case{"Ok", 1}, Case{"No", 0}}) {
        SCOPED_TRACE(c.answer);
        // Each answer starts from an empty store and a fresh start-up scene, so nothing carries
        // over from the previous one.
        Play("prefs.clear\nload 0\n");
        // Time is almost stopped before the dialog is created; creating it must set the scale back
        // to 1, before any frame runs.
        engine::Time::SetTimeScale(0.001f);
        auto* dialog = world->CreateWith<game::PrivacyPolicyScript>("Privacy");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        Play(std::string("call \"Privacy\" PrivacyPolicyScript.") + c.answer + "\nframes 1\n");
        EXPECT_EQ(Pref("PlayFirst"), 1);
        EXPECT_EQ(Pref("PersonalAds"), c.personalAds);
        EXPECT_EQ(Pref("Privacy"), -1) << "the start-up screen's keys stay untouched";
        EXPECT_EQ(scene(), 1);
        (void)dialog;
    }
}

TEST_F(StartupComponentsTest, AnAnsweredDialogHidesAndMovesOnAfterTwoSeconds) {
    Play("prefs.int PlayFirst 1\n");
    GameObject* dialogPanel = world->Create("Dialog");
    // Held until its Dialog field is set, because activation is when it reads the stored answer
    // and hides the panel.
    GameObject* holder = world->world().CreateHeld("Privacy");
    auto* dialog = holder->AddComponent<game::PrivacyPolicyScript>();
    dialog->Dialog = dialogPanel;
    world->world().ActivateLoaded(*holder);
    dialog->PrivacyPolicyLink();
    EXPECT_TRUE(Logged("OpenAddress: https://ironway-publisher.example/Privacy-Policy.html"));
    EXPECT_FALSE(dialogPanel->activeSelf());
    // The checks at 1.9 s and 2.1 s enclose the two-second wait; at the first, no scene has been
    // loaded.
    world->Seconds(1.9);
    EXPECT_EQ(scene(), -1);
    world->Seconds(0.2);
    EXPECT_EQ(scene(), 1);
    EXPECT_TRUE(Logged("Next Level"));
}

}  // namespace
