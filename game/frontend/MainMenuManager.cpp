/*
 * Binds a menu component's fields and handlers to string names and carries out the handlers. Most
 * handlers play the click sound first and then do one thing: show or hide a panel, open the web
 * address, quit, or start the asynchronous load of level selection. The coin label is written in
 * Start and again by FreeCoinsSuccess, so between those two it can lag behind the balance.
 */
#include "game/frontend/MainMenuManager.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/settings/Setting.h"
#include "game/core/SceneTable.h"
#include "game/frontend/DeviceLinks.h"
#include "game/frontend/LoadSceneRoutine.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {
// RateUs, MoreFun and privacy read this at each press, so a change here moves all three buttons
// together.
const engine::Setting<std::string> kWebAddress{
    "frontend.mainMenu.webAddress", "https://ironway.example/",
    "the one address the click-sound main menu opens for rate-us, more games and privacy"};
constexpr int kFreeCoins = PlayerPrefsManager::kFreeCoins;
}  // namespace

// The registry gets the quoted strings, not the C++ identifiers, so a renamed member can keep its
// string. The async handle is not listed; StartSceneLoad fills it at run time.
IRONWAY_COMPONENT(MainMenuManager) {
    r.field("ExitPanel", &MainMenuManager::ExitPanel);
    r.field("SettingPanel", &MainMenuManager::SettingPanel);
    r.field("FreeCashPanel", &MainMenuManager::FreeCashPanel);
    r.field("BtnClip", &MainMenuManager::BtnClip);
    r.field("panelclip", &MainMenuManager::panelclip);
    r.field("FXAudioSource", &MainMenuManager::FXAudioSource);
    r.field("LoadingFill", &MainMenuManager::LoadingFill);
    r.field("LoadingText", &MainMenuManager::LoadingText);
    r.field("TotalCoinsText", &MainMenuManager::TotalCoinsText);
    r.field("Loading", &MainMenuManager::Loading);
    r.method("PlayButtonClick", &MainMenuManager::PlayButtonClick);
    r.method("RateUs", &MainMenuManager::RateUs);
    r.method("MoreFun", &MainMenuManager::MoreFun);
    r.method("privacy", &MainMenuManager::privacy);
    r.method("exitbutton", &MainMenuManager::exitbutton);
    r.method("no", &MainMenuManager::no);
    r.method("yes", &MainMenuManager::yes);
    r.method("setting", &MainMenuManager::setting);
    r.method("seetingok", &MainMenuManager::seetingok);
    r.method("freecash", &MainMenuManager::freecash);
    r.method("freecashADcalling", &MainMenuManager::freecashADcalling);
    r.method("FreeCoinsSuccess", &MainMenuManager::FreeCoinsSuccess);
    r.method("onRewardedVideoCompleted", &MainMenuManager::onRewardedVideoCompleted);
    r.method("ShowBanner", &MainMenuManager::ShowBanner);
    r.method("ShowMRec", &MainMenuManager::ShowMRec);
    r.method("HideMRec", &MainMenuManager::HideMRec);
    r.method("awain", &MainMenuManager::awain);
}

// The time scale belongs to the engine, not to this component, so a value left at 0 or slowed down
// would carry on into the menu without this reset.
void MainMenuManager::Start() {
    engine::Time::SetTimeScale(1.0f);
    SetLabel(*this, TotalCoinsText, "TotalCoinsText", CoinBalanceText());
}

// Both the source and the clip must be set; with either missing the press is silent and the
// handler carries on.
void MainMenuManager::Click() {
    if (FXAudioSource && BtnClip) FXAudioSource->PlayOneShot(BtnClip);
}

// The local display may die on return because StartSceneLoad copies it into its coroutine. A
// progress of 0.05 shows as "5"; from 0.09 on the label reads "100". A second press during the
// load still clicks but starts nothing.
void MainMenuManager::PlayButtonClick() {
    Click();
    LoadProgressDisplay display{LoadingFill, LoadingText, "LoadingText"};
    StartSceneLoad(*this, async, Loading, "Loading", {-1, std::string(scenes::kLevelSelection)},
                   &display);
}

// Offline it returns before the flag is stored, so the flag marks a press made with a connection,
// not a rating given. MoreFun and privacy make no such check here.
void MainMenuManager::RateUs() {
    Click();
    if (!InternetReachable()) return;
    PlayerPrefsManager::SetRateUS(1);
    OpenLink(kWebAddress.value());
}

void MainMenuManager::MoreFun() {
    Click();
    OpenLink(kWebAddress.value());
}
void MainMenuManager::privacy() {
    Click();
    OpenLink(kWebAddress.value());
}
void MainMenuManager::exitbutton() {
    Click();
    SetShown(*this, ExitPanel, "ExitPanel", true);
}
void MainMenuManager::no() {
    Click();
    SetShown(*this, ExitPanel, "ExitPanel", false);
}
void MainMenuManager::yes() {
    Click();
    QuitGame();
}
void MainMenuManager::setting() {
    Click();
    SetShown(*this, SettingPanel, "SettingPanel", true);
}
void MainMenuManager::seetingok() {
    Click();
    SetShown(*this, SettingPanel, "SettingPanel", false);
}
void MainMenuManager::freecash() {
    SetShown(*this, FreeCashPanel, "FreeCashPanel", true);
}
void MainMenuManager::freecashADcalling() {
    Click();
}

// The coins go in before the label is written, otherwise it would show the balance from before the
// reward.
void MainMenuManager::FreeCoinsSuccess() {
    AddCoins(kFreeCoins);
    SetLabel(*this, TotalCoinsText, "TotalCoinsText", CoinBalanceText());
    SetShown(*this, FreeCashPanel, "FreeCashPanel", false);
}

// The label keeps the old balance until the menu opens again.
void MainMenuManager::onRewardedVideoCompleted() {
    AddCoins(kFreeCoins);
}

}  // namespace game
