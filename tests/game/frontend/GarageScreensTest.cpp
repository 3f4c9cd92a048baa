// The vehicle and track screens on small screens built in code: ownership, buying at and
// below the price, the free-coins offer, paging limits and the coin label with "$".
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/TrackManager.h"
#include "game/frontend/VehicleSelection.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Builds the vehicle and track screens from bare objects instead of loading the garage scene, so
// prices, list lengths and starting positions are known exactly. A test sets the stored coins or
// ownership first, creates the screen, and runs one frame so that the screen reads them. It then
// calls the paging, buying and reward methods directly and checks the store, the labels and the
// buttons. The arrow buttons are checked after a further frame, while the effects of buying are
// checked at once.
class GarageScreensTest : public ::testing::Test, public frontend_testing::FrontendFixture {
protected:
    game::VehicleSelection* MakeVehicleScreen() {
        auto* screen = world->CreateWith<game::VehicleSelection>("Garage");
        // Textures and prices go together by index and must have the same length: vehicle 1 is
        // "stripes" at 300. Several tests rely on these numbers.
        screen->VehiclesTexture = {"checker", "stripes", "bricks"};
        screen->VehiclesPrice = {0, 300, 900};
        screen->Bus = world->CreateWith<engine::MeshRenderer>("Bus");
        // The renderer takes the texture, while its object is what disappears behind the
        // free-coins dialog.
        screen->BusModel = &screen->Bus->gameObject();
        screen->TotalCoins = world->CreateWith<engine::Text>("Coins");
        screen->SelectVehicleButton = world->Create("Select");
        screen->SelectVehicleButton->AddComponent<engine::Button>();
        screen->PriceBg = world->Create("PriceBg");
        // Made a child of PriceBg so that the label is hidden with its tag, and so that Price can
        // find it by path.
        world->CreateWith<engine::Text>("Price", screen->PriceBg.get());
        screen->FreeCoinsDialog = world->Create("FreeCoins");
        screen->FreeCoinsDialog->SetActive(false);
        screen->LeftButton = world->CreateWith<engine::Button>("Left");
        screen->RightButton = world->CreateWith<engine::Button>("Right");
        return screen;
    }
    bool Selectable(game::VehicleSelection* screen) {
        return screen->SelectVehicleButton->GetComponent<engine::Button>()->interactable;
    }
    std::string Price() { return Get<engine::Text>("PriceBg/Price")->text; }
};

TEST_F(GarageScreensTest, TheFirstVehicleIsOwnedAndTheNextShowsItsPrice) {
    auto* screen = MakeVehicleScreen();
    world->Frames(1);
    // The store starts empty, so the screen itself must have recorded the first vehicle as owned.
    EXPECT_EQ(Pref("OpenVehicle0"), 1);
    EXPECT_EQ(screen->Bus->material.texture, "checker");
    EXPECT_FALSE(Shown("PriceBg"));
    EXPECT_TRUE(Selectable(screen));
    EXPECT_FALSE(screen->LeftButton->interactable);
    EXPECT_TRUE(screen->RightButton->interactable);

    screen->Right();
    world->Frames(1);
    EXPECT_EQ(screen->Bus->material.texture, "stripes");
    EXPECT_TRUE(Shown("PriceBg"));
    EXPECT_EQ(Price(), "300");
    EXPECT_FALSE(Selectable(screen));
    screen->Right();
    world->Frames(1);
    EXPECT_FALSE(screen->RightButton->interactable) << "the last vehicle has no next";
    EXPECT_TRUE(screen->LeftButton->interactable);
}

// The price limit is inclusive: 300 coins against a price of 300 buys the vehicle and leaves 0. No
// frame runs between Buy and the checks, so the tag and the select button must change within the
// call.
TEST_F(GarageScreensTest, ABalanceEqualToThePriceBuysTheVehicle) {
    Play("prefs.int TotalCoins 300\n");
    auto* screen = MakeVehicleScreen();
    world->Frames(1);
    screen->Right();
    screen->Buy();
    EXPECT_EQ(Pref("TotalCoins"), 0);
    EXPECT_EQ(Pref("OpenVehicle1"), 1);
    EXPECT_FALSE(Shown("PriceBg"));
    EXPECT_TRUE(Selectable(screen));
    EXPECT_FALSE(Shown("FreeCoins"));
}

TEST_F(GarageScreensTest, OneCoinShortOffersFreeCoinsAndTheRewardAddsFiveHundred) {
    Play("prefs.int TotalCoins 299\n");
    auto* screen = MakeVehicleScreen();
    world->Frames(1);
    screen->Right();
    screen->Buy();
    EXPECT_EQ(Pref("TotalCoins"), 299);
    // Still missing from the store: a refused purchase takes no coins and records no ownership.
    EXPECT_EQ(Pref("OpenVehicle1"), -1);
    EXPECT_FALSE(Shown("Bus"));
    EXPECT_TRUE(Shown("FreeCoins"));

    screen->onRewardedVideoCompleted();
    // The reward is 500 here, so 299 becomes 799. That covers the price of 300, but nothing is
    // bought until Buy is called again.
    EXPECT_EQ(Pref("TotalCoins"), 799);
    EXPECT_EQ(screen->TotalCoins->text, "799");
    EXPECT_TRUE(Shown("Bus"));
    EXPECT_FALSE(Shown("FreeCoins"));
    EXPECT_TRUE(Shown("PriceBg")) << "the tag stays until the vehicle is bought";
}

// A stored 2 is not ownership, so the check must compare with 1 and not just test for a non-zero
// value.
TEST_F(GarageScreensTest, OnlyExactlyOneCountsAsOwned) {
    Play("prefs.int OpenVehicle1 2\n");
    auto* screen = MakeVehicleScreen();
    world->Frames(1);
    screen->Right();
    EXPECT_TRUE(Shown("PriceBg"));
    EXPECT_FALSE(Selectable(screen));
}

TEST_F(GarageScreensTest, AFirstVehicleOutsideTheListShowsTheFirstAndSaysSo) {
    auto* screen = MakeVehicleScreen();
    // Valid numbers for the three vehicles are 0 to 2. The first frame replaces 7 with 0 before
    // the texture is chosen.
    screen->VehicleNumber = 7;
    world->Frames(1);
    EXPECT_EQ(screen->VehicleNumber, 0);
    EXPECT_EQ(screen->Bus->material.texture, "checker");
    EXPECT_TRUE(Logged("VehicleSelection: VehicleNumber has no entry 7 (it has 3)"));
}

TEST_F(GarageScreensTest, TheTrackScreenPagesOpensItsFirstTrackAndLabelsCoinsWithDollar) {
    Play("prefs.int TotalCoins 1200\n");
    auto* screen = world->CreateWith<game::TrackManager>("Tracks");
    for (int n = 0; n < 3; ++n) {
        GameObject* track = world->Create("Track" + std::to_string(n));
        // Track1 alone starts active, to match the TrackNumber of 1 set below.
        track->SetActive(n == 1);
        screen->Tracks.push_back(track);
    }
    screen->TrackNumber = 1;
    screen->TotalCoins = world->CreateWith<engine::Text>("Coins");
    screen->LeftButton = world->CreateWith<engine::Button>("Left");
    screen->RightButton = world->CreateWith<engine::Button>("Right");
    world->Frames(1);
    // The track that is opened is the one the screen starts on, here number 1, not the first in
    // the list.
    EXPECT_EQ(Pref("OpenTrack1"), 1);
    EXPECT_EQ(screen->TotalCoins->text, "1200$");
    EXPECT_TRUE(screen->LeftButton->interactable);
    EXPECT_TRUE(screen->RightButton->interactable);

    screen->Right();
    world->Frames(1);
    EXPECT_FALSE(Shown("Track1"));
    EXPECT_TRUE(Shown("Track2"));
    EXPECT_FALSE(screen->RightButton->interactable);
    // Two steps go from track 2 through 1 to 0, where the left arrow must be disabled.
    screen->Left();
    screen->Left();
    world->Frames(1);
    EXPECT_TRUE(Shown("Track0"));
    EXPECT_FALSE(screen->LeftButton->interactable);

    screen->onRewardedVideoCompleted();
    // The track screen's reward is 250, not the vehicle screen's 500, so 1200 becomes 1450, and
    // the label keeps its dollar sign.
    EXPECT_EQ(screen->TotalCoins->text, "1450$");
    screen->FreeCoins();
    EXPECT_TRUE(Logged("Free Coins"));
}

}  // namespace
