// The weapon panel, the garage and the settings panel in the game's own scenes, driven the
// way a player taps them: buying and skinning a weapon into the run, the garage from level
// selection and back, and settings that reach the mixer at once and stay stored.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/core/SceneTable.h"
#include "game/frontend/DragMouseOrbit.h"
#include "game/frontend/PlayerOptions.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::PlayerPrefs;
using engine::Text;

namespace {

// Plays scripts against the game's own scenes and then checks the screen, the stored preferences
// and the audio device. The listener volume and the display handler are static, so the fixture has
// to restore them between tests.
class ScreensFlowTest : public ::testing::Test, public frontend_testing::FrontendFixture {
protected:
    // The silent device keeps a list of live voices and their gains, so volume changes can be
    // measured without sound hardware.
    ScreensFlowTest() { engine::Audio::UseSilentDevice(); }
    // The display handler set by the settings test captures a local vector by reference, so it
    // must not stay installed once that test's body has ended.
    ~ScreensFlowTest() override {
        engine::AudioListener::SetVolume(1.0f);
        game::PlayerOptions::SetDisplayHandler(nullptr);
    }
    // Uses the component without checking for null, so the path must name an existing object with
    // a Text.
    std::string Label(const std::string& path) { return Get<Text>(path)->text; }
    // The music loop is the one looping voice of the menus.
    float MusicGain() {
        // Returns the gain of the first looping voice. With no music playing it returns -1, which
        // none of the expected gains equals.
        for (const auto& [id, mix] : engine::Audio::silent()->liveVoices()) {
            if (mix.loop) return mix.gain;
        }
        return -1.0f;
    }
};

TEST_F(ScreensFlowTest, APlayerBuysAWeaponPicksASkinAndTakesItIntoTheRun) {
    // 1600 coins are enough for the second weapon at 1500 and leave 100, which the panel shows
    // after the purchase.
    Play("prefs.int TotalCoins 1600\nload 2\nframes 1\nclick \"Canvas/Play\"\nframes 1\n");
    EXPECT_EQ(Label("WeaponPanel/Coins/Value"), "1600");
    EXPECT_TRUE(Shown("WeaponModels/Gun0/Skin0"));
    EXPECT_FLOAT_EQ(Get<engine::Image>("WeaponPanel/Damage/Back/Fill")->fillAmount(), 0.7f);
    EXPECT_TRUE(Shown("WeaponPanel/Select"));
    EXPECT_FALSE(Shown("WeaponPanel/Lock"));

    Play("click \"WeaponPanel/Next\"\nframes 1\n");
    EXPECT_TRUE(Shown("WeaponModels/Gun1"));
    EXPECT_FALSE(Shown("WeaponModels/Gun0"));
    EXPECT_TRUE(Shown("WeaponPanel/Lock"));
    EXPECT_EQ(Label("WeaponPanel/PriceTag/Price"), "1500");
    // TryPlay hands back the script's error, where Play would fail the test; here the click is
    // meant to fail, since Select is not shown for a locked weapon.
    EXPECT_FALSE(TryPlay("click \"WeaponPanel/Select\"\n").ok()) << "a locked weapon";
    Play("click \"WeaponPanel/Buy\"\nframes 1\n");
    // An owned weapon is stored as 3; a key that was never stored reads as -1 through Pref, as the
    // test one coin short shows.
    EXPECT_EQ(Pref("UnlockPlayer1"), 3);
    EXPECT_EQ(Label("WeaponPanel/Coins/Value"), "100");

    // Each skin is its own look: the desert skin's body differs from the standard one.
    const auto bodyColor = [&](int skin) {
        // Works for a hidden skin as well: by the time the colours are compared, Skin0 is switched
        // off and is still found by its path.
        return Get<engine::MeshRenderer>("WeaponModels/Gun1/Skin" + std::to_string(skin) +
                                         "/Receiver")
            ->material.color;
    };
    Play("click \"WeaponPanel/Skins1/Skin1\"\nframes 1\n");
    EXPECT_TRUE(Shown("WeaponModels/Gun1/Skin1"));
    EXPECT_FALSE(Shown("WeaponModels/Gun1/Skin0"));
    EXPECT_NE(bodyColor(1), bodyColor(0));
    EXPECT_EQ(Pref("CurrentlySelectedSkin"), 1);

    // The preview camera orbits the shown weapon.
    auto* orbit = engine::World::current().roots().back()->GetComponent<game::DragMouseOrbit>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->targetToLook.get(), &At("WeaponModels/Gun1")->transform());

    // The extra frames let the scene load finish before the index is read. The skin chosen earlier
    // must still be stored once the run has opened.
    Play("click \"WeaponPanel/Select\"\nframes 4\n");
    EXPECT_EQ(scene(), 3);
    EXPECT_EQ(Pref("CurrentlySelectedPlayer"), 1);
    EXPECT_EQ(Pref("CurrentlySelectedSkin"), 1);
}

TEST_F(ScreensFlowTest, OneCoinShortTheWeaponPanelOffersAnAdAndStoresNothing) {
    // One coin below the price of 1500, so the purchase has to be refused and leave the coins and
    // the lock as they were.
    Play("prefs.int TotalCoins 1499\nload 2\nframes 1\nclick \"Canvas/Play\"\nframes 1\n");
    Play("click \"WeaponPanel/Next\"\nclick \"WeaponPanel/Buy\"\nframes 1\n");
    EXPECT_TRUE(Shown("WeaponPanel/NeedCash"));
    EXPECT_TRUE(Logged("Vibrate: no rumble device"));
    EXPECT_EQ(Pref("UnlockPlayer1"), -1);
    EXPECT_EQ(Pref("TotalCoins"), 1499);
    Play("click \"WeaponPanel/NeedCash/Dialog/Close\"\nframes 1\n");
    EXPECT_FALSE(Shown("WeaponPanel/NeedCash"));
}

TEST_F(ScreensFlowTest, TheGarageOpensFromLevelSelectionAndGoesBack) {
    Play("prefs.int TotalCoins 700\nload 2\nframes 1\nclick \"Canvas/Garage\"\nframes 2\n");
    ASSERT_EQ(scene(), 4);
    // Opening the garage stores the first vehicle as owned, which is why no price is shown for it.
    EXPECT_EQ(Pref("OpenVehicle0"), 1);
    EXPECT_EQ(Label("VehicleScreen/Coins/Value"), "700");
    EXPECT_FALSE(Shown("VehicleScreen/PriceBg"));
    Play("click \"VehicleScreen/Right\"\nframes 1\n");
    EXPECT_EQ(Label("VehicleScreen/PriceBg/Price"), "600");
    EXPECT_EQ(Get<engine::MeshRenderer>("Showroom/BusModel/Body")->material.texture, "checker");
    Play("click \"VehicleScreen/Buy\"\nframes 1\n");
    // 700 coins less the price of 600 leaves 100, too little for the next vehicle, so the next Buy
    // opens the free-coins dialog.
    EXPECT_EQ(Pref("TotalCoins"), 100);
    EXPECT_EQ(Pref("OpenVehicle1"), 1);
    Play("click \"VehicleScreen/Right\"\nclick \"VehicleScreen/Buy\"\nframes 1\n");
    EXPECT_TRUE(Shown("VehicleScreen/FreeCoinsDialog"));
    // The model is hidden while the dialog is up and has to come back when the offer is declined.
    EXPECT_FALSE(Shown("Showroom/BusModel"));
    Play("click \"VehicleScreen/FreeCoinsDialog/Dialog/No\"\nframes 1\n");
    EXPECT_TRUE(Shown("Showroom/BusModel"));

    Play("click \"VehicleScreen/Tracks\"\nframes 1\n");
    EXPECT_TRUE(Shown("TrackScreen/Track0"));
    EXPECT_EQ(Label("TrackScreen/Coins/Value"), "100$");
    // As with vehicles, the first track is stored as owned as soon as its screen opens.
    EXPECT_EQ(Pref("OpenTrack0"), 1);
    Play("click \"TrackScreen/Right\"\nframes 1\n");
    EXPECT_TRUE(Shown("TrackScreen/Track1"));
    Play("click \"TrackScreen/Select\"\nframes 4\n");
    EXPECT_EQ(Pref("SelectedTrack"), 1);
    EXPECT_EQ(scene(), 4) << "select opens build index 4, the garage itself";
    EXPECT_TRUE(Shown("VehicleScreen")) << "reopened from its first screen";
    Play("click \"VehicleScreen/Back\"\nframes 1\n");
    EXPECT_EQ(scene(), 2);
}

TEST_F(ScreensFlowTest, SettingsReachTheMixerAtOnceAndAreShownAgainNextTime) {
    // Collects each mode handed to the display, so the test needs no window; the last entry is the
    // one in force.
    std::vector<game::DisplayMode> applied;
    game::PlayerOptions::SetDisplayHandler(
        [&](const game::DisplayMode& mode) { applied.push_back(mode); });
    Play("load 1\nframes 2\n");
    EXPECT_FLOAT_EQ(MusicGain(), 1.0f);
    Play("click \"Canvas/Settings\"\nframes 1\n");
    const std::string panel = "Canvas/SettingPanel/AudioAndControls/";
    Play("slider \"" + panel + "Music/Slider\" 0.25\nframes 1\n");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMEMUSIC"), 0.25f);
    EXPECT_FLOAT_EQ(MusicGain(), 0.25f);
    Play("slider \"" + panel + "Effects/Slider\" 0.5\nframes 1\n");
    // The effects slider acts on the click sound's own source, while the music slider is measured
    // as the gain of its voice in the device.
    EXPECT_FLOAT_EQ(Get<engine::AudioSource>("ClickSound")->volume, 0.5f);
    Play("slider \"" + panel + "Master/Slider\" 0.5\nframes 1\n");
    // The master slider is followed through two stages, the listener's volume and the device's
    // master volume, so a break between them would show.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Audio::silent()->masterVolume(), 0.5f);

    Play("slider \"" + panel + "FieldOfView/Value/Slider\" 95\n");
    EXPECT_EQ(Label(panel + "FieldOfView/Value/Degrees"), "95\u00b0");
    Play("toggle \"" + panel + "InvertLook\" on\ntoggle \"" + panel + "Fullscreen\" on\n");
    Play("click \"" + panel + "Resolution/Value/Next\"\n");
    EXPECT_EQ(Label(panel + "Resolution/Value/Size"), "1600 x 900");
    Play("slider \"" + panel + "Sensitivity/Slider\" 2\n");
    // A mode carries the whole display state, so the last one must hold both the fullscreen choice
    // and the size picked after it. The outer parentheses keep the commas in the braces from
    // splitting the macro's arguments.
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), (game::DisplayMode{true, {1600, 900}, true}));

    // The menu opens again as a restart would: every control shows what was stored.
    Play("load 1\nframes 1\nclick \"Canvas/Settings\"\nframes 1\n");
    EXPECT_FLOAT_EQ(Get<engine::Slider>(panel + "Music/Slider")->value(), 0.25f);
    EXPECT_FLOAT_EQ(Get<engine::Slider>(panel + "Master/Slider")->value(), 0.5f);
    EXPECT_FLOAT_EQ(Get<engine::Slider>(panel + "FieldOfView/Value/Slider")->value(), 95.0f);
    EXPECT_FLOAT_EQ(Get<engine::Slider>(panel + "Sensitivity/Slider")->value(), 2.0f);
    EXPECT_TRUE(Get<engine::Toggle>(panel + "InvertLook")->isOn());
    EXPECT_TRUE(Get<engine::Toggle>(panel + "Fullscreen")->isOn());
    EXPECT_EQ(Label(panel + "Resolution/Value/Size"), "1600 x 900");
    // The resolution is stored as an index from 0 into the list of sizes, not as a width and
    // height: 1600 x 900 is entry 2.
    EXPECT_EQ(Pref(game::PlayerOptions::kResolutionKey), 2);
}

TEST_F(ScreensFlowTest, OptionsOutsideTheirRangeFallBackToDefaults) {
    // Neither value can be reached from the panel. No scene is loaded: the getters check the range
    // themselves, so callers outside the menu are covered too.
    Play("prefs.int Options.Resolution 17\nprefs.float Options.FieldOfView 300\n");
    EXPECT_EQ(game::PlayerOptions::displayMode().resolution.width, 1280);
    EXPECT_FLOAT_EQ(game::PlayerOptions::fieldOfView(), game::PlayerOptions::kDefaultFieldOfView);
    EXPECT_TRUE(
        Logged("option \"Options.Resolution\" holds 17, not one of the 6 resolutions; "
               "using 1280 x 720"));
}

TEST_F(ScreensFlowTest, TheShopScenarioEndsInTheRunWithTheWeaponBoughtAndSkinned) {
    // The script makes its own choices: it ends with skin 2, a music volume of 0.3 and a field of
    // view of 90, unlike the tests above.
    auto done = runner->RunFile(IRONWAY_SOURCE_DIR "/content/scenarios/front_end_shop.scenario");
    ASSERT_TRUE(done.ok()) << done.error();
    EXPECT_EQ(scene(), 3);
    EXPECT_EQ(Pref("UnlockPlayer1"), 3);
    EXPECT_EQ(Pref("CurrentlySelectedPlayer"), 1);
    EXPECT_EQ(Pref("CurrentlySelectedSkin"), 2);
    EXPECT_EQ(Pref("TotalCoins"), 100);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMEMUSIC"), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(game::PlayerOptions::kFieldOfViewKey), 90.0f);
}

TEST_F(ScreensFlowTest, ScenesAreFoundByNameInTheBuildTable) {
    EXPECT_EQ(game::scenes::BuildIndexOf(game::scenes::kGarage), 4);
    EXPECT_EQ(game::scenes::BuildIndexOf(game::scenes::kGameplay), 3);
    EXPECT_EQ(game::scenes::BuildIndexOf("5. Nowhere"), -1);
    EXPECT_TRUE(Logged("the build table has no scene \"5. Nowhere\""));
    // An unknown scene still yields an operation, marked as failed, so a caller can look at it
    // without a null check.
    EXPECT_EQ(game::scenes::LoadAsync("5. Nowhere")->failed, true);
}

TEST_F(ScreensFlowTest, ReturningToStartUpLeavesExactlyOneAdService) {
    // With the consent already stored, the start-up scene moves on to the menu by itself within
    // the 6.5 seconds.
    Play("prefs.int Privacy 1\nload 0\nseconds 6.5\n");
    ASSERT_EQ(scene(), 1);
    // The service outlives a scene change, and each return to scene 0 could add another. Three
    // returns would leave four services if the newcomers were kept.
    for (int round = 0; round < 3; ++round) Play("load 0\nframes 2\nseconds 6.5\n");
    int services = 0;
    // Looks at root objects only, so the surviving service is expected to sit on a root.
    for (engine::GameObject* root : engine::World::current().roots()) {
        if (root->GetComponent<game::QuorvaneSDK>()) ++services;
    }
    EXPECT_EQ(services, 1);
    EXPECT_TRUE(game::QuorvaneSDK::Instance);
}

}  // namespace
