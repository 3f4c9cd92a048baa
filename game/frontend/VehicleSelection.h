// The vehicle screen of the garage: one bus model whose pattern changes per vehicle, a price
// tag on vehicles not yet owned, buying with coins, the free-coins offer and select.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class VehicleSelection : public engine::Component {
public:
    // One surface pattern per vehicle; its length is the number of vehicles.
    std::vector<std::string> VehiclesTexture;
    // The renderer of the shown model: its material's pattern is the vehicle's.
    engine::Ref<engine::MeshRenderer> Bus;
    int VehicleNumber = 0;  // the shown vehicle; the scene value is the first shown
    engine::Ref<engine::GameObject> BusModel;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::Text> TotalCoins;
    engine::Ref<engine::GameObject> SelectVehicleButton;
    engine::Ref<engine::GameObject> PriceBg;  // child 0 carries the price text
    std::vector<int> VehiclesPrice;
    engine::Ref<engine::GameObject> BuyDialog;
    engine::Ref<engine::GameObject> FreeCoinsDialog;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    std::shared_ptr<engine::AsyncOperation> async;

    void Start() override;
    void Update() override;

    void UpdateVehicleDetails();
    void Buy();
    void BuyYes();
    void BuyNo() {}
    void FreeCoinsYes() {}
    void FreeCoinsNo();
    void onRewardedVideoCompleted();
    void SelectVehicle();
    void BackButton();
    void Right();
    void Left();

private:
    void ShowTexture();
    void Own();
    int vehicleCount() const { return static_cast<int>(VehiclesTexture.size()); }
};

}  // namespace game
