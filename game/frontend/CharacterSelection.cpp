/*
 * Keeps one weapon index, currentCharacterIndex, and brings the models, tabs, camera, bars, price
 * and lock into line with it. OnEnable takes the index from the preference store; page buttons and
 * tabs go through ShowCharacter, which hides the old weapon, moves the index and refreshes the
 * rest. Buying or a rewarded ad marks the shown weapon as owned, and SelectCharacter stores the
 * index and starts loading the gameplay scene. Start subscribes to the ad service's reward event
 * and OnDestroy unsubscribes.
 */
#include "game/frontend/CharacterSelection.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/core/MissingReference.h"
#include "game/core/SceneTable.h"
#include "game/frontend/AdService.h"
#include "game/frontend/DragMouseOrbit.h"
#include "game/frontend/LoadSceneRoutine.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {
constexpr const char* kScreen = "CharacterSelection";
constexpr int kOwned = PlayerPrefsManager::kWeaponOwned;
constexpr int kRewardCoins = 100;
constexpr float kGestureSeconds = 3.0f;

// Fractions of a full bar, so a damage of 0.7 fills seven tenths.
struct StatBars {
    float damage, accuracy, fireRate, range, ammo;
};
// By weapon index; the panel has bars for these three weapons only.
constexpr std::array<StatBars, 3> kStats{{
    {0.7f, 0.75f, 0.4f, 0.5f, 0.5f},
    {0.85f, 0.85f, 0.5f, 0.7f, 0.6f},
    {0.6f, 0.7f, 0.85f, 0.6f, 0.8f},
}};

// An unassigned bar is skipped without a report.
void Fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) bar->SetFillAmount(amount);
}
}  // namespace

IRONWAY_COMPONENT(CharacterSelection) {
    r.field("currentCharacterIndex", &CharacterSelection::currentCharacterIndex);
    r.field("gunCamera", &CharacterSelection::gunCamera);
    r.field("gunsRoot", &CharacterSelection::gunsRoot);
    r.field("gunCameraIns", &CharacterSelection::gunCameraIns);
    r.field("cam", &CharacterSelection::cam);
    r.field("gunsToggle", &CharacterSelection::gunsToggle);
    r.field("guns", &CharacterSelection::guns);
    r.field("gunSkinsButtons", &CharacterSelection::gunSkinsButtons);
    r.field("gunsInfo", &CharacterSelection::gunsInfo);
    r.field("gesture", &CharacterSelection::gesture);
    r.field("gunPrice", &CharacterSelection::gunPrice);
    r.field("lockImageOfChar", &CharacterSelection::lockImageOfChar);
    r.field("selectCharacterButton", &CharacterSelection::selectCharacterButton);
    r.field("purchaseCharacterButton", &CharacterSelection::purchaseCharacterButton);
    r.field("damageImg", &CharacterSelection::damageImg);
    r.field("accuracyImg", &CharacterSelection::accuracyImg);
    r.field("fireRateImg", &CharacterSelection::fireRateImg);
    r.field("rangeImg", &CharacterSelection::rangeImg);
    r.field("ammoImg", &CharacterSelection::ammoImg);
    r.field("gunPriceText", &CharacterSelection::gunPriceText);
    r.field("buttonAudioSource", &CharacterSelection::buttonAudioSource);
    r.field("needCashDialoge", &CharacterSelection::needCashDialoge);
    r.field("needCashDialoge1", &CharacterSelection::needCashDialoge1);
    r.field("Loading", &CharacterSelection::Loading);
    r.field("TotalCoinsText", &CharacterSelection::TotalCoinsText);
    r.method("NextCharacter", &CharacterSelection::NextCharacter);
    r.method("PreviousCharacter", &CharacterSelection::PreviousCharacter);
    r.method("SelectCharacterByIndex", &CharacterSelection::SelectCharacterByIndex);
    r.method("SelectCharacter", &CharacterSelection::SelectCharacter);
    r.method("SelectSkin", &CharacterSelection::SelectSkin);
    r.method("BuyCharacter", &CharacterSelection::BuyCharacter);
    r.method("GetFreeCoins", &CharacterSelection::GetFreeCoins);
    r.method("YesCharacterSelectionReward", &CharacterSelection::YesCharacterSelectionReward);
    r.method("NoCharacterSelectionReward", &CharacterSelection::NoCharacterSelectionReward);
    r.method("GoogleRewardPlayer", &CharacterSelection::GoogleRewardPlayer);
    r.method("GoToPreviousScreen", &CharacterSelection::GoToPreviousScreen);
    r.method("Rewarded", &CharacterSelection::Rewarded);
    // OnEnable passes this same name to Invoke, so the two strings have to match.
    r.method("HideGesture", &CharacterSelection::HideGesture);
}

// The panel is prepared afresh each time it is shown.
void CharacterSelection::OnEnable() {
    // Hides each weapon with its skin strip and info first, so that one left visible from an
    // earlier showing cannot stay beside the chosen weapon.
    for (int n = 0; n < weaponCount(); ++n) ShowWeapon(n, false);
    // Marked owned at each showing, so ApplyLockState finds weapon 0 unlocked even with a fresh
    // store, and the fallback below lands on an owned weapon.
    PlayerPrefsManager::SetUnlockPlayer(0, kOwned);

    int chosen = PlayerPrefsManager::GetCurrentlySelectedPlayer();
    // With three weapons, 0 to 2 are accepted, while -1 or 3 is logged and becomes 0. The stored
    // value itself is not rewritten here.
    if (chosen < 0 || chosen >= weaponCount()) {
        // An older or edited store: show the first weapon rather than none.
        engine::LogError(std::string(kScreen) + ": stored \"CurrentlySelectedPlayer\" " +
                         std::to_string(chosen) + " is not one of its " +
                         std::to_string(weaponCount()) + " weapons; showing weapon 0");
        chosen = 0;
    }
    currentCharacterIndex = chosen;
    SetStatBars(currentCharacterIndex);
    ShowWeapon(currentCharacterIndex, true);
    SwitchTabOn();
    PlaceCamera();
    ShowPrice();
    ApplyLockState();
    if (gesture) Invoke("HideGesture", kGestureSeconds);
}

// Kept apart from OnEnable, which runs at each showing: the reward listener must be added once, or
// one reward would call Rewarded several times.
void CharacterSelection::Start() {
    SetLabel(*this, TotalCoinsText, "TotalCoinsText", CoinBalanceText());
    if (QuorvaneSDK* ads = AdServiceFor(*this)) {
        ads->OnRewardedAdReward.AddListener(this, &CharacterSelection::Rewarded);
        mListening = true;
    }
}

void CharacterSelection::OnDestroy() {
    // Removes the listener only if Start added it and the service still exists; one left behind
    // could call into a destroyed panel.
    if (mListening && QuorvaneSDK::Instance) {
        QuorvaneSDK::Instance->OnRewardedAdReward.RemoveListener(this,
                                                                 &CharacterSelection::Rewarded);
    }
    mListening = false;
}

// The shown weapon's tab is the one switched on (weapons without a tab, shown with the page
// buttons only, switch nothing on).
void CharacterSelection::SwitchTabOn() {
    for (size_t n = 0; n < gunsToggle.size(); ++n) {
        if (gunsToggle[n]) {
            // Set without notifying, so that a tab whose change event is bound to
            // SelectCharacterByIndex does not lead back into ShowCharacter.
            gunsToggle[n]->SetIsOnWithoutNotify(static_cast<int>(n) == currentCharacterIndex);
        }
    }
}

void CharacterSelection::HideGesture() {
    SetShown(*this, gesture, "gesture", false);
}

void CharacterSelection::PlayClick() {
    if (buttonAudioSource) buttonAudioSource->Play();
}

// Switches a model together with its skin strip and info page. The size of guns sets the valid
// range; an empty entry there is reported, and a strip or page for which EntryAt gives null is
// skipped while the rest still switches.
void CharacterSelection::ShowWeapon(int index, bool shown) {
    if (index < 0 || index >= weaponCount()) return;
    if (guns[index]) {
        guns[index]->gameObject().SetActive(shown);
    } else {
        ReportMissing(*this, "guns");
    }
    if (auto* strip = EntryAt(gunSkinsButtons, index, kScreen, "gunSkinsButtons")) {
        SetShown(*this, *strip, "gunSkinsButtons", shown);
    }
    if (auto* info = EntryAt(gunsInfo, index, kScreen, "gunsInfo")) {
        SetShown(*this, *info, "gunsInfo", shown);
    }
}

// The common path behind the page buttons and tabs. The old weapon is hidden before the index
// moves, because afterwards its number is lost; the calls that follow read the new index. With
// weapon 1 shown, ShowCharacter(2) hides 1, stores 2, shows 2 and refreshes tabs, camera, bars,
// lock and price.
void CharacterSelection::ShowCharacter(int index) {
    PlayClick();
    if (index < 0 || index >= weaponCount()) {
        EntryAt(guns, index, kScreen, "guns");
        index = currentCharacterIndex;  // a tab past the table keeps the shown weapon
    }
    ShowWeapon(currentCharacterIndex, false);
    currentCharacterIndex = index;
    ShowWeapon(currentCharacterIndex, true);
    SwitchTabOn();
    PlaceCamera();
    SetStatBars(currentCharacterIndex);
    ApplyLockState();
    ShowPrice();
}

// Stops at the last weapon instead of wrapping: with three weapons, index 2 asks for 2 again,
// which still plays the click and rebuilds the camera.
void CharacterSelection::NextCharacter() {
    ShowCharacter(currentCharacterIndex + 1 < weaponCount() ? currentCharacterIndex + 1
                                                            : currentCharacterIndex);
}

// Goes from 2 to 1, and from 0 to 0 again, with the same full refresh.
void CharacterSelection::PreviousCharacter() {
    ShowCharacter(currentCharacterIndex > 0 ? currentCharacterIndex - 1 : 0);
}

void CharacterSelection::SelectCharacterByIndex(int i) {
    ShowCharacter(i);
}

// Replaces the preview camera instead of moving the old one: the former copy is destroyed, a new
// one is placed at gunCameraIns and its orbit is aimed at the shown weapon. Spin and zoom from the
// previous weapon therefore do not carry over.
void CharacterSelection::PlaceCamera() {
    if (cam) world().Destroy(cam.get());
    // Cleared at once, so cam does not keep pointing at the destroyed copy if the next check
    // returns.
    cam = nullptr;
    if (!gunCamera || !gunCameraIns) return;
    engine::GameObject* copy =
        world().Instantiate(*gunCamera, gunCameraIns->position(), gunCameraIns->rotation());
    cam = copy;
    auto* orbit = copy->GetComponent<DragMouseOrbit>();
    // The upper bound matters when guns is empty: OnEnable then leaves the index at 0, which
    // equals the count, and indexing would read past the end.
    if (!orbit || currentCharacterIndex >= weaponCount() || !guns[currentCharacterIndex]) return;
    orbit->targetToLook = &guns[currentCharacterIndex]->transform();
}

// Any other weapon keeps the bars it had.
void CharacterSelection::SetStatBars(int index) {
    // The limit is the size of kStats, not of guns: with a fourth weapon in the list, index 3
    // returns here.
    if (index < 0 || static_cast<size_t>(index) >= kStats.size()) return;
    const StatBars& stats = kStats[index];
    Fill(damageImg, stats.damage);
    Fill(accuracyImg, stats.accuracy);
    Fill(fireRateImg, stats.fireRate);
    Fill(rangeImg, stats.range);
    Fill(ammoImg, stats.ammo);
}

void CharacterSelection::ShowPrice() {
    if (const int* price = EntryAt(gunPrice, currentCharacterIndex, kScreen, "gunPrice")) {
        SetLabel(*this, gunPriceText, "gunPriceText", std::to_string(*price));
    }
}

// Reads ownership from the store each time, so a caller that has just changed it only needs to
// call this again. Lock, purchase button and price tag show together for an unowned weapon; the
// select button takes their place for an owned one.
void CharacterSelection::ApplyLockState() {
    const bool owned = PlayerPrefsManager::GetUnlockPlayer(currentCharacterIndex) == kOwned;
    SetShown(*this, lockImageOfChar, "lockImageOfChar", !owned);
    SetShown(*this, purchaseCharacterButton, "purchaseCharacterButton", !owned);
    if (gunPriceText) {
        // Switching the parent hides the number along with whatever else hangs under the tag.
        if (engine::Transform* tag = gunPriceText->transform().parent()) {
            tag->gameObject().SetActive(!owned);
        }
    }
    SetShown(*this, selectCharacterButton, "selectCharacterButton", owned);
}

// A purchase with too few coins stores nothing: it offers free coins and buzzes instead.
void CharacterSelection::BuyCharacter() {
    PlayClick();
    const int* price = EntryAt(gunPrice, currentCharacterIndex, kScreen, "gunPrice");
    if (!price) return;
    // A balance equal to the price is enough: exactly 500 coins buy a weapon priced 500.
    if (PlayerPrefsManager::GetCash() >= *price) {
        // Both writes come before the refreshes, since ApplyLockState reads the ownership back
        // from the store and the label should show the balance after the deduction.
        PlayerPrefsManager::SetUnlockPlayer(currentCharacterIndex, kOwned);
        PlayerPrefsManager::DeductCash(*price);
        ApplyLockState();
        SetLabel(*this, TotalCoinsText, "TotalCoinsText", CoinBalanceText());
    } else {
        SetShown(*this, needCashDialoge, "needCashDialoge", true);
        engine::device::Vibrate();
    }
}

void CharacterSelection::GetFreeCoins() {
    PlayClick();
    YesCharacterSelectionReward();
}

// Only asks for the ad. The unlocking happens in Rewarded, once the service raises its reward
// event; without a service nothing is requested.
void CharacterSelection::YesCharacterSelectionReward() {
    if (QuorvaneSDK* ads = AdServiceFor(*this)) ads->ShowRewardedAd();
}

void CharacterSelection::NoCharacterSelectionReward() {
    SetShown(*this, needCashDialoge, "needCashDialoge", false);
}

// Called through the listener added in Start. The index is read when the event arrives, so a
// player who asked for the ad at weapon 1 and has since moved to weapon 2 receives weapon 2. No
// coins are involved.
void CharacterSelection::Rewarded() {
    SetShown(*this, needCashDialoge, "needCashDialoge", false);
    SetShown(*this, needCashDialoge1, "needCashDialoge1", false);
    PlayerPrefsManager::SetUnlockPlayer(currentCharacterIndex, kOwned);
    ApplyLockState();
}

void CharacterSelection::GoogleRewardPlayer() {
    PlayerPrefsManager::SetCash(kRewardCoins);
    SetShown(*this, needCashDialoge, "needCashDialoge", false);
}

// Confirm is shown only for an owned weapon, so it does not ask again.
void CharacterSelection::SelectCharacter() {
    PlayClick();
    // Stored before the load starts, so objects of the next scene that read the selection as they
    // are enabled, the way ApplyGunTexture does, find the new weapon.
    PlayerPrefsManager::SetCurrentlySelectedPlayer(currentCharacterIndex);
    StartSceneLoad(*this, async, Loading, "Loading", {-1, std::string(scenes::kGameplay)});
}

void CharacterSelection::GoToPreviousScreen() {
    scenes::Load(scenes::kMainMenu);
}

void CharacterSelection::SelectSkin(int j) {
    // With an empty guns list the index stays at 0 and there is nothing to index.
    if (currentCharacterIndex < 0 || currentCharacterIndex >= weaponCount()) return;
    if (guns[currentCharacterIndex]) guns[currentCharacterIndex]->ActiveGun(j);
}

}  // namespace game
