// The weapon panel of level selection: three weapons shown one at a time as 3-D models with an
// orbiting preview camera, five stat bars, a price and lock, buying with coins or winning a
// weapon with a rewarded ad, skins, and confirming into the run.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/GunSkins.h"

namespace game {

class CharacterSelection : public engine::Component {
public:
    int currentCharacterIndex = 0;
    engine::Ref<engine::GameObject> gunCamera;  // template of the preview camera
    engine::Ref<engine::Transform> gunsRoot;
    engine::Ref<engine::Transform> gunCameraIns;  // where the preview camera stands
    engine::Ref<engine::GameObject> cam;
    std::vector<engine::Ref<engine::Toggle>> gunsToggle;
    std::vector<engine::Ref<GunSkins>> guns;
    std::vector<engine::Ref<engine::GameObject>> gunSkinsButtons;
    std::vector<engine::Ref<engine::GameObject>> gunsInfo;
    engine::Ref<engine::GameObject> gesture;
    std::vector<int> gunPrice;
    engine::Ref<engine::GameObject> lockImageOfChar;
    engine::Ref<engine::GameObject> selectCharacterButton;
    engine::Ref<engine::GameObject> purchaseCharacterButton;
    engine::Ref<engine::Image> damageImg;
    engine::Ref<engine::Image> accuracyImg;
    engine::Ref<engine::Image> fireRateImg;
    engine::Ref<engine::Image> rangeImg;
    engine::Ref<engine::Image> ammoImg;
    engine::Ref<engine::Text> gunPriceText;  // its parent is the price tag
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::Ref<engine::GameObject> needCashDialoge;
    engine::Ref<engine::GameObject> needCashDialoge1;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::Text> TotalCoinsText;
    std::shared_ptr<engine::AsyncOperation> async;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void NextCharacter();
    void PreviousCharacter();
    void SelectCharacterByIndex(int i);
    void SelectCharacter();
    void SelectSkin(int j);
    void BuyCharacter();
    void GetFreeCoins();
    void YesCharacterSelectionReward();
    void NoCharacterSelectionReward();
    void GoogleRewardPlayer();
    void GoToPreviousScreen();
    // The ad service's reward: the weapon shown at that moment becomes the player's.
    void Rewarded();
    void HideGesture();

private:
    void ShowWeapon(int index, bool shown);
    void ShowCharacter(int index);
    void PlaceCamera();
    void SwitchTabOn();
    void SetStatBars(int index);
    void ApplyLockState();
    void ShowPrice();
    void PlayClick();
    int weaponCount() const { return static_cast<int>(guns.size()); }

    bool mListening = false;
};

}  // namespace game
