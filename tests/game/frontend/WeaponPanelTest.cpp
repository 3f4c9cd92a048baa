// The weapon panel on a small screen built in code: preparation, stat bars, buying at and
// below the price, the rewarded unlock, skins, the preview camera and the skin worn by the
// run's weapon models.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/frontend/ApplyGunTexture.h"
#include "game/frontend/CharacterSelection.h"
#include "game/frontend/DragMouseOrbit.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Builds a complete panel from plain objects and switches it on only when a test is ready. The
// tests then call its methods directly and compare three things: what is visible, what is stored,
// and which weapon the preview camera is aimed at. Weapons and skins are counted from 0, and the
// numbers in the object names match those indices.
class WeaponPanelTest : public ::testing::Test, public frontend_testing::FrontendFixture {
protected:
    // Three weapons with three skins each, prices 0, 500 and 800; the panel starts hidden.
    game::CharacterSelection* MakePanel() {
        GameObject* panel = world->Create("WeaponPanel");
        // Hidden before the component is added, so that its start-up work waits until every field
        // below is set; the tests switch the panel on afterwards. On an active panel it would run
        // with empty tables.
        panel->SetActive(false);
        auto* screen = panel->AddComponent<game::CharacterSelection>();
        for (int n = 0; n < 3; ++n) {
            GameObject* model = world->Create("Gun" + std::to_string(n));
            model->SetActive(false);
            auto* skins = model->AddComponent<game::GunSkins>();
            for (int s = 0; s < 3; ++s) {
                // The skins are children of their model and added in index order, so "Gun1/Skin2"
                // is entry 2 of weapon 1.
                skins->guns.push_back(world->Create("Skin" + std::to_string(s), model));
            }
            model->transform().SetPosition({static_cast<float>(n) * 10.0f, 0.0f, 0.0f});
            // The guns, skin strips, info panels and prices run side by side: one index picks the
            // same weapon in each, so all four need an entry for every weapon.
            screen->guns.push_back(skins);
            screen->gunSkinsButtons.push_back(world->Create("Strip" + std::to_string(n), panel));
            screen->gunsInfo.push_back(world->Create("Info" + std::to_string(n), panel));
        }
        screen->gunPrice = {0, 500, 800};
        // Only a template; the panel places its own copy for the weapon shown and keeps it in cam.
        GameObject* camera = world->world().CreateTemplate("GunCamera");
        camera->AddComponent<game::DragMouseOrbit>();
        screen->gunCamera = camera;
        screen->gunCameraIns = &world->Create("CameraPlace")->transform();
        screen->lockImageOfChar = world->Create("Lock", panel);
        screen->selectCharacterButton = world->Create("Select", panel);
        screen->purchaseCharacterButton = world->Create("Buy", panel);
        GameObject* tag = world->Create("PriceTag", panel);
        screen->gunPriceText = world->CreateWith<engine::Text>("Price", tag);
        screen->needCashDialoge = world->Create("NeedCash", panel);
        screen->needCashDialoge->SetActive(false);
        screen->TotalCoinsText = world->CreateWith<engine::Text>("Coins", panel);
        // Goes through the addresses of the five fields, so each assignment lands in the panel
        // itself and not in a copy.
        for (auto* bar : {&screen->damageImg, &screen->accuracyImg, &screen->fireRateImg,
                          &screen->rangeImg, &screen->ammoImg}) {
            *bar = world->CreateWith<engine::Image>("Bar", panel);
        }
        return screen;
    }
    // The order is damage, accuracy, fire rate, range, ammo; the expected arrays in the tests
    // follow it.
    static std::array<float, 5> Bars(const game::CharacterSelection& s) {
        return {s.damageImg->fillAmount(), s.accuracyImg->fillAmount(), s.fireRateImg->fillAmount(),
                s.rangeImg->fillAmount(), s.ammoImg->fillAmount()};
    }
    // Not simply the opposite of Unlocked: each asks for all four objects in the right state, so a
    // half-updated panel satisfies neither.
    bool Locked() {
        return Shown("WeaponPanel/Lock") && Shown("WeaponPanel/Buy") &&
               Shown("WeaponPanel/PriceTag") && !Shown("WeaponPanel/Select");
    }
    bool Unlocked() {
        return !Shown("WeaponPanel/Lock") && !Shown("WeaponPanel/Buy") &&
               !Shown("WeaponPanel/PriceTag") && Shown("WeaponPanel/Select");
    }
    // Gives null while no preview camera exists, so a caller can test the result before using it.
    static game::DragMouseOrbit* Orbit(game::CharacterSelection* s) {
        return s->cam ? s->cam->GetComponent<game::DragMouseOrbit>() : nullptr;
    }
};

TEST_F(WeaponPanelTest, AFreshPanelShowsTheFirstWeaponOwnedWithItsBars) {
    auto* panel = MakePanel();
    panel->gameObject().SetActive(true);
    world->Frames(1);
    EXPECT_EQ(panel->currentCharacterIndex, 0);
    // Nothing was stored beforehand, so the panel itself hands out the first weapon, writing 3 as
    // the mark of an owned one.
    EXPECT_EQ(Pref("UnlockPlayer0"), 3);
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Bars(*panel), (std::array<float, 5>{0.7f, 0.75f, 0.4f, 0.5f, 0.5f}));
    EXPECT_TRUE(Shown("Gun0"));
    EXPECT_FALSE(Shown("Gun1"));
    EXPECT_TRUE(Shown("WeaponPanel/Strip0"));
    EXPECT_FALSE(Shown("WeaponPanel/Info1"));
    ASSERT_NE(Orbit(panel), nullptr);
    EXPECT_EQ(Orbit(panel)->targetToLook.get(), &At("Gun0")->transform());
}

TEST_F(WeaponPanelTest, BuyingAtThePriceOwnsItAndOneCoinShortOnlyOffersAndBuzzes) {
    struct Case {
        int coins;
        bool bought;
    };
    for (Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE(c.coins);
        // Clears the purchase made by the previous case; otherwise weapon 1 would already be owned
        // when the second case starts.
        Play("prefs.clear\nprefs.int TotalCoins " + std::to_string(c.coins) + "\n");
        auto* panel = MakePanel();
        panel->gameObject().SetActive(true);
        world->Frames(1);
        panel->NextCharacter();
        EXPECT_TRUE(Locked());
        EXPECT_EQ(panel->gunPriceText->text, "500");
        // The log keeps growing across both cases, so only lines added after this point count as a
        // result of the purchase.
        const size_t before = world->LogTexts().size();
        panel->BuyCharacter();
        const auto log = world->LogTexts();
        const bool buzzed = std::find(log.begin() + static_cast<long>(before), log.end(),
                                      "Vibrate: no rumble device") != log.end();
        EXPECT_EQ(buzzed, !c.bought);
        EXPECT_EQ(Shown("WeaponPanel/NeedCash"), !c.bought);
        EXPECT_EQ(Pref("UnlockPlayer1"), c.bought ? 3 : -1);
        // Exactly the price is enough, 500 less 500 leaving 0, while 499 stays untouched.
        EXPECT_EQ(Pref("TotalCoins"), c.bought ? 0 : 499);
        EXPECT_EQ(c.bought ? Unlocked() : Locked(), true);
        // The next case builds objects with the same names, so the old ones have to go first or a
        // lookup by path could find them; the frame gives the removal time to happen.
        world->world().Destroy(&panel->gameObject());
        for (int n = 0; n < 3; ++n) world->world().Destroy(At("Gun" + std::to_string(n)));
        world->Frames(1);
    }
}

TEST_F(WeaponPanelTest, ARewardUnlocksTheWeaponShownWhenItArrives) {
    // The reward below is fired through QuorvaneSDK::Instance, so a service has to exist; it is
    // created before the panel is switched on.
    world->CreateWith<game::QuorvaneSDK>("AdService");
    auto* panel = MakePanel();
    panel->gameObject().SetActive(true);
    world->Frames(1);
    panel->NextCharacter();
    panel->BuyCharacter();  // no coins: the offer opens on weapon 1
    panel->NextCharacter();
    ASSERT_EQ(panel->currentCharacterIndex, 2);
    // Stands for an ad watched to its end. The reward goes to the weapon on show at that moment,
    // number 2, not to number 1 for which the offer was opened.
    game::QuorvaneSDK::Instance->OnRewardedAdReward.Invoke();
    EXPECT_EQ(Pref("UnlockPlayer2"), 3);
    EXPECT_EQ(Pref("UnlockPlayer1"), -1);
    EXPECT_FALSE(Shown("WeaponPanel/NeedCash"));
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Bars(*panel), (std::array<float, 5>{0.6f, 0.7f, 0.85f, 0.6f, 0.8f}));

    // This reward adds 100 coins to the store and nothing else: the coin label keeps its old text.
    panel->GoogleRewardPlayer();
    EXPECT_EQ(Pref("TotalCoins"), 100);
    EXPECT_EQ(panel->TotalCoinsText->text, "0") << "the label is not refreshed";
}

TEST_F(WeaponPanelTest, TheLastWeaponStaysButGetsAFreshCameraAndATabPastTheTableKeepsIt) {
    auto* panel = MakePanel();
    panel->gameObject().SetActive(true);
    world->Frames(1);
    panel->SelectCharacterByIndex(2);
    // Kept only to compare addresses; the object may be destroyed afterwards, so it must not be
    // used through this pointer.
    GameObject* firstCamera = panel->cam.get();
    panel->NextCharacter();
    EXPECT_EQ(panel->currentCharacterIndex, 2);
    EXPECT_NE(panel->cam.get(), firstCamera);
    // Lets the replaced camera disappear before the cameras are counted.
    world->Frames(1);
    int cameras = 0;
    for (GameObject* root : world->world().roots()) {
        if (root->GetComponent<game::DragMouseOrbit>()) ++cameras;
    }
    EXPECT_EQ(cameras, 1) << "one preview camera at a time";

    // Three weapons have indices 0 to 2, so 3 is just past the end. It is reported, and the
    // weapon, its bars and the index stay as they were.
    panel->SelectCharacterByIndex(3);
    EXPECT_EQ(panel->currentCharacterIndex, 2);
    EXPECT_TRUE(Logged("CharacterSelection: guns has no entry 3 (it has 3)"));
    EXPECT_EQ(Bars(*panel), (std::array<float, 5>{0.6f, 0.7f, 0.85f, 0.6f, 0.8f}));
}

TEST_F(WeaponPanelTest, AStoredWeaponOutsideTheTableShowsTheFirstAndNamesTheKey) {
    Play("prefs.int CurrentlySelectedPlayer 5\n");
    auto* panel = MakePanel();
    // No frame is run before the checks, so the stored index must already be checked while the
    // panel is being switched on.
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->currentCharacterIndex, 0);
    EXPECT_TRUE(Shown("Gun0"));
    EXPECT_TRUE(Logged(
        "CharacterSelection: stored \"CurrentlySelectedPlayer\" 5 is not one of its 3 weapons; "
        "showing weapon 0"));
}

TEST_F(WeaponPanelTest, ConfirmStoresTheWeaponAndSkinsResetWhenAWeaponIsShownAgain) {
    auto* panel = MakePanel();
    panel->gameObject().SetActive(true);
    world->Frames(1);
    panel->SelectCharacterByIndex(1);
    // A skin is stored as soon as it is picked, without waiting for the weapon to be confirmed.
    panel->SelectSkin(2);
    EXPECT_EQ(Pref("CurrentlySelectedSkin"), 2);
    EXPECT_TRUE(Shown("Gun1/Skin2"));
    EXPECT_FALSE(Shown("Gun1/Skin0"));
    panel->SelectCharacterByIndex(0);
    // Showing a weapon again puts both the model and the stored skin back to 0, so the skin has to
    // be picked after the weapon, as the lines below do before confirming.
    panel->SelectCharacterByIndex(1);
    EXPECT_EQ(Pref("CurrentlySelectedSkin"), 0);
    EXPECT_TRUE(Shown("Gun1/Skin0"));

    panel->SelectSkin(1);
    panel->SelectCharacter();
    EXPECT_EQ(Pref("CurrentlySelectedPlayer"), 1);
    EXPECT_EQ(Pref("CurrentlySelectedSkin"), 1);
}

TEST_F(WeaponPanelTest, AWeaponModelWearsTheStoredSkinAndTheFirstForABadOne) {
    struct Case {
        int stored;
        float red;
        bool error;
    };
    // The red values tell the three materials apart: index 1 is 0.5, index 2 is 0.25, and the
    // unknown 9 falls back to index 0 at 1.0. The bad case must stay last, because the log keeps
    // its lines and a warning from it would still be found in any case after it.
    for (Case c : {Case{1, 0.5f, false}, Case{2, 0.25f, false}, Case{9, 1.0f, true}}) {
        SCOPED_TRACE(c.stored);
        Play("prefs.int CurrentlySelectedSkin " + std::to_string(c.stored) + "\n");
        GameObject* gun = world->Create("RunGun");
        // Kept inactive until the materials are in place, since the skin is put on when the object
        // is switched on; the colour is checked without running a frame.
        gun->SetActive(false);
        auto* renderer = gun->AddComponent<engine::MeshRenderer>();
        auto* skin = gun->AddComponent<game::ApplyGunTexture>();
        for (float red : {1.0f, 0.5f, 0.25f}) {
            engine::Material m;
            m.color = {red, 0.0f, 0.0f, 1.0f};
            skin->mats.push_back(m);
        }
        gun->SetActive(true);
        EXPECT_FLOAT_EQ(renderer->material.color.x, c.red);
        EXPECT_EQ(Logged("ApplyGunTexture on \"RunGun\": stored \"CurrentlySelectedSkin\" 9 is "
                         "not one of its 3 skins; wearing skin 0"),
                  c.error);
        world->world().Destroy(gun);
        world->Frames(1);
    }
}

TEST_F(WeaponPanelTest, ThePreviewOrbitsWhileDraggedClampsItsPitchAndZooms) {
    GameObject* target = world->Create("Target");
    auto* orbit = world->CreateWith<game::DragMouseOrbit>("PreviewCamera");
    orbit->transform().SetPosition({0.0f, 0.0f, -5.0f});
    // The camera runs one frame with no target before it gets one, so it has to cope with an empty
    // target.
    world->Frames(1);
    orbit->targetToLook = &target->transform();
    // Moving the mouse without a button held does not spin it.
    Play("axis \"Mouse X\" 1\nframes 1\n");
    EXPECT_FLOAT_EQ(orbit->velocityX, 0.0f);
    // The axis is still at 1 from the line before, so the held button is all that changes here.
    Play("mouse.down 0\nframes 1\n");
    EXPECT_GT(orbit->velocityX, 0.0f);
    EXPECT_GT(orbit->rotationYAxis, 0.0f);
    // A long drag up runs the pitch into its floor.
    Play("axis \"Mouse X\" 0\naxis \"Mouse Y\" 1\nframes 30\n");
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbit->yMinLimit);
    // Runs twice as many frames as the first drag, because the pitch now has to cross its whole
    // range from the lower limit to the upper.
    Play("axis \"Mouse Y\" -1\nframes 60\n");
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbit->yMaxLimit);
    // Let go: the spin dies away.
    Play("axis \"Mouse Y\" 0\nmouse.up 0\nseconds 5\n");
    EXPECT_LT(std::abs(orbit->velocityY), 0.01f);
    // However far it was spun, the camera must end up exactly its set distance from the target,
    // within a thousandth.
    const float distanceToTarget =
        glm::length(orbit->transform().position() - target->transform().position());
    EXPECT_NEAR(distanceToTarget, orbit->distance, 1e-3f);
    // A scroll far larger than the zoom range, so the distance has to stop at its minimum and not
    // pass through the target.
    Play("axis \"Mouse ScrollWheel\" 10\nframes 1\n");
    EXPECT_FLOAT_EQ(orbit->distance, orbit->distanceMin);
    // A full turn is added before the limits apply: -370 + 360 = -10, which lies in range.
    // Clamping alone would have given -360.
    EXPECT_FLOAT_EQ(game::DragMouseOrbit::ClampAngle(-370.0f, -360.0f, 360.0f), -10.0f);
}

}  // namespace
