/*
 * Holds the player at a consent dialog until an answer is stored, then opens the main menu. Awake
 * reads the stored flag: at 0 the scene waits for Ok or No, otherwise the dialog is hidden and
 * NextLevel runs two seconds later. Ok and No both store their answer before they load the menu.
 */
#include "game/frontend/PrivacyPolicyScript.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Setting.h"
#include "game/core/SceneTable.h"
#include "game/frontend/DeviceLinks.h"
#include "game/frontend/ScreenHelpers.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {
const engine::Setting<std::string> kPolicySite{
    "frontend.privacyDialog.site", "https://ironway-publisher.example",
    "site of the privacy policy the alternative consent dialog links to (its page "
    "/Privacy-Policy.html)"};
}  // namespace

IRONWAY_COMPONENT(PrivacyPolicyScript) {
    r.field("Dialog", &PrivacyPolicyScript::Dialog);
    r.method("Ok", &PrivacyPolicyScript::Ok);
    r.method("No", &PrivacyPolicyScript::No);
    r.method("PrivacyPolicyLink", &PrivacyPolicyScript::PrivacyPolicyLink);
    r.method("NextLevel", &PrivacyPolicyScript::NextLevel);
}

void PrivacyPolicyScript::Awake() {
    engine::Time::SetTimeScale(1.0f);
    if (PlayerPrefsManager::GetPlayFirst() != 0) {
        SetShown(*this, Dialog, "Dialog", false);
        Invoke("NextLevel", 2.0f);
    }
}

void PrivacyPolicyScript::Ok() {
    PlayerPrefsManager::SetPlayFirst(1);
    PlayerPrefsManager::SetPersonalAds(1);
    scenes::Load(scenes::kMainMenu);
}

void PrivacyPolicyScript::No() {
    // PlayFirst becomes 1 here as in Ok: it records that an answer was given, while PersonalAds
    // holds which one.
    PlayerPrefsManager::SetPlayFirst(1);
    PlayerPrefsManager::SetPersonalAds(0);
    scenes::Load(scenes::kMainMenu);
}

void PrivacyPolicyScript::PrivacyPolicyLink() {
    // The path starts with a slash, so the setting has to hold the site without a trailing one.
    OpenLink(kPolicySite.value() + "/Privacy-Policy.html");
}

void PrivacyPolicyScript::NextLevel() {
    engine::Log("Next Level");
    scenes::Load(scenes::kMainMenu);
}

}  // namespace game
