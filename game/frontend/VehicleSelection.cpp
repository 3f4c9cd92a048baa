/*
 * Shows one vehicle at a time, sells those not yet owned and loads the garage with the selected
 * one. VehicleNumber indexes both the textures and the prices, so the two lists have to be in the
 * same order. After each change of vehicle or ownership, UpdateVehicleDetails rebuilds the price
 * tag, the select button and the balance from the stored progress. Buy either completes the
 * purchase through Own or opens the free-coins dialog, which hides the model until it is closed.
 */
#include "game/frontend/VehicleSelection.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/core/SceneTable.h"
#include "game/frontend/LoadSceneRoutine.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {
constexpr int kFreeCoins = 500;
constexpr const char* kScreen = "VehicleSelection";
// Owned means exactly 1: any other stored value (an older or edited store) is not owned.
constexpr int kOwned = PlayerPrefsManager::kVehicleOwned;
}  // namespace

IRONWAY_COMPONENT(VehicleSelection) {
    r.field("VehiclesTexture", &VehicleSelection::VehiclesTexture);
    r.field("Bus", &VehicleSelection::Bus);
    r.field("VehicleNumber", &VehicleSelection::VehicleNumber);
    r.field("BusModel", &VehicleSelection::BusModel);
    r.field("Loading", &VehicleSelection::Loading);
    r.field("TotalCoins", &VehicleSelection::TotalCoins);
    r.field("SelectVehicleButton", &VehicleSelection::SelectVehicleButton);
    r.field("PriceBg", &VehicleSelection::PriceBg);
    r.field("VehiclesPrice", &VehicleSelection::VehiclesPrice);
    r.field("BuyDialog", &VehicleSelection::BuyDialog);
    r.field("FreeCoinsDialog", &VehicleSelection::FreeCoinsDialog);
    r.field("LeftButton", &VehicleSelection::LeftButton);
    r.field("RightButton", &VehicleSelection::RightButton);
    r.method("Buy", &VehicleSelection::Buy);
    r.method("BuyYes", &VehicleSelection::BuyYes);
    r.method("BuyNo", &VehicleSelection::BuyNo);
    r.method("FreeCoinsYes", &VehicleSelection::FreeCoinsYes);
    r.method("FreeCoinsNo", &VehicleSelection::FreeCoinsNo);
    r.method("onRewardedVideoCompleted", &VehicleSelection::onRewardedVideoCompleted);
    r.method("SelectVehicle", &VehicleSelection::SelectVehicle);
    r.method("BackButton", &VehicleSelection::BackButton);
    r.method("Right", &VehicleSelection::Right);
    r.method("Left", &VehicleSelection::Left);
    r.method("UpdateVehicleDetails", &VehicleSelection::UpdateVehicleDetails);
}

void VehicleSelection::Start() {
    if (VehicleNumber < 0 || VehicleNumber >= vehicleCount()) {
        // Used for its error line alone. The number of textures sets the valid range, not the
        // number of prices.
        EntryAt(VehiclesTexture, VehicleNumber, kScreen, "VehicleNumber");
        VehicleNumber = 0;
    }
    // The first vehicle shown is always the player's.
    PlayerPrefsManager::SetOpenVehicle(VehicleNumber, kOwned);
    ShowTexture();
    // Comes after SetOpenVehicle, so the first vehicle already counts as owned and shows no price
    // tag.
    UpdateVehicleDetails();
}

void VehicleSelection::Update() {
    // Right and Left do not clamp, so these states keep the index in range: with five vehicles,
    // Left is off at 0 and Right is off at 4.
    if (LeftButton) LeftButton->interactable = VehicleNumber != 0;
    if (RightButton) RightButton->interactable = VehicleNumber + 1 != vehicleCount();
}

void VehicleSelection::ShowTexture() {
    const std::string* texture =
        EntryAt(VehiclesTexture, VehicleNumber, kScreen, "VehiclesTexture");
    // Without a texture entry or a renderer the model keeps its previous pattern.
    if (texture && Bus) Bus->material.texture = *texture;
}

void VehicleSelection::UpdateVehicleDetails() {
    // The field refers to the button's object, so the Button component has to be looked up; select
    // stays null when the object is unset, and the steps below check for that.
    engine::Button* select =
        SelectVehicleButton ? SelectVehicleButton->GetComponent<engine::Button>() : nullptr;
    if (PlayerPrefsManager::GetOpenVehicle(VehicleNumber) == kOwned) {
        SetShown(*this, PriceBg, "PriceBg", false);
        if (select) select->interactable = true;
    } else {
        SetShown(*this, PriceBg, "PriceBg", true);
        // With no price entry an error is logged and the label keeps its earlier text, but the
        // vehicle still cannot be selected.
        const int* price = EntryAt(VehiclesPrice, VehicleNumber, kScreen, "VehiclesPrice");
        engine::Transform* tag = PriceBg ? PriceBg->transform().GetChild(0) : nullptr;
        engine::Text* label = tag ? tag->gameObject().GetComponent<engine::Text>() : nullptr;
        if (price && label) label->text = std::to_string(*price);
        if (select) select->interactable = false;
    }
    // Outside the branches, so paging and buying both refresh the balance through this one call.
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText());
}

void VehicleSelection::Right() {
    ++VehicleNumber;
    ShowTexture();
    UpdateVehicleDetails();
}

void VehicleSelection::Left() {
    --VehicleNumber;
    ShowTexture();
    UpdateVehicleDetails();
}

void VehicleSelection::Own() {
    const int* price = EntryAt(VehiclesPrice, VehicleNumber, kScreen, "VehiclesPrice");
    // Leaves before anything is stored: a vehicle without a price entry is neither unlocked nor
    // charged for.
    if (!price) return;
    PlayerPrefsManager::SetOpenVehicle(VehicleNumber, kOwned);
    PlayerPrefsManager::DeductCash(*price);
    // Has to come last, since it reads back the ownership and the balance written just above.
    UpdateVehicleDetails();
}

// A balance equal to the price is enough.
void VehicleSelection::Buy() {
    const int* price = EntryAt(VehiclesPrice, VehicleNumber, kScreen, "VehiclesPrice");
    if (!price) return;
    // With a price of 700, a balance of 699 opens the dialog, while 700 goes on to Own.
    if (PlayerPrefsManager::GetCash() < *price) {
        // The model stays hidden while the dialog is open; FreeCoinsNo and
        // onRewardedVideoCompleted bring it back.
        SetShown(*this, BusModel, "BusModel", false);
        SetShown(*this, FreeCoinsDialog, "FreeCoinsDialog", true);
        return;
    }
    Own();
}

void VehicleSelection::BuyYes() {
    Own();
}

void VehicleSelection::FreeCoinsNo() {
    SetShown(*this, FreeCoinsDialog, "FreeCoinsDialog", false);
    SetShown(*this, BusModel, "BusModel", true);
}

void VehicleSelection::onRewardedVideoCompleted() {
    SetShown(*this, FreeCoinsDialog, "FreeCoinsDialog", false);
    SetShown(*this, BusModel, "BusModel", true);
    AddCoins(kFreeCoins);
    // Written again after AddCoins, because Update does not refresh the label and it would go on
    // showing the old balance.
    SetLabel(*this, TotalCoins, "TotalCoins", CoinBalanceText());
}

void VehicleSelection::SelectVehicle() {
    // Ownership is not checked here: the screen relies on UpdateVehicleDetails, which disables the
    // select button for a vehicle that is not owned.
    PlayerPrefsManager::SetSelectedVehicle(VehicleNumber);
    SetShown(*this, BusModel, "BusModel", false);
    StartSceneLoad(*this, async, Loading, "Loading", {-1, std::string(scenes::kGarage)});
}

void VehicleSelection::BackButton() {
    scenes::Load(scenes::kLevelSelection);
}

}  // namespace game
