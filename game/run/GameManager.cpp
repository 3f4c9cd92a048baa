/*
 * Runs one gameplay session. Awake and Start read the stored mode and level, switch on the
 * matching scene objects and set the train going; Update then watches train health, the level's
 * remaining children and the guns' ammunition, and schedules or opens the matching dialog. Buttons
 * call the dialog, ad and driving methods, which act through the shared time scale, the stored
 * level numbers and the slider. Leaving a run means writing the store and loading a scene, whose
 * Awake reads the level back. Driving is split in two: the controls set a target speed, and
 * FixedUpdate moves the train's real speed towards it in small steps.
 */
#include "game/run/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/QuorvaneSDK.h"
#include "game/core/MissingReference.h"
#include "game/core/SceneTable.h"
#include "game/enemies/ShootingAiTut.h"
#include "game/enemies/patrol.h"
#include "game/run/RunServices.h"
#include "game/run/TrainManager.h"
#include "game/run/health.h"
#include "kits/fpskit/FPSPlayer.h"
#include "kits/fpskit/WeaponBehavior.h"
#include "kits/touch/Input.h"

namespace game {

namespace prefs = run_services;
using engine::GameObject;
using engine::Time;

engine::Ref<GameManager> GameManager::instance;
bool GameManager::IsBannerHide = false;

IRONWAY_COMPONENT(GameManager) {
    r.field("trainManager", &GameManager::trainManager);
    r.field("WinDialoug", &GameManager::WinDialoug);
    r.field("GameOverDilog", &GameManager::GameOverDilog);
    r.field("GamePauseDilog", &GameManager::GamePauseDilog);
    r.field("ControllerButtons", &GameManager::ControllerButtons);
    r.field("MissionDilog", &GameManager::MissionDilog);
    r.field("RateUsDilog", &GameManager::RateUsDilog);
    r.field("alert", &GameManager::alert);
    r.field("GameOverDilog1", &GameManager::GameOverDilog1);
    r.field("GameOverDilog2", &GameManager::GameOverDilog2);
    r.field("AmmoZeroPAnel", &GameManager::AmmoZeroPAnel);
    r.field("TrainPostion", &GameManager::TrainPostion);
    r.field("TrainSpeed", &GameManager::TrainSpeed);
    r.field("TrainSlider", &GameManager::TrainSlider);
    r.field("WinCoins", &GameManager::WinCoins);
    r.field("LevelObjects", &GameManager::LevelObjects);
    r.field("audioSource", &GameManager::audioSource);
    r.field("hornClip", &GameManager::hornClip);
    r.field("IsForward", &GameManager::IsForward);
    r.field("ForwardButton", &GameManager::ForwardButton);
    r.field("BackwardButton", &GameManager::BackwardButton);
    r.field("TrainSpeedText", &GameManager::TrainSpeedText);
    r.field("HeadLight", &GameManager::HeadLight);
    r.field("MainCamera", &GameManager::MainCamera);
    r.field("CameraPositions", &GameManager::CameraPositions);
    r.field("Train", &GameManager::Train);
    r.field("TrainEngine", &GameManager::TrainEngine);
    r.field("GUNBUTTON", &GameManager::GUNBUTTON);
    r.field("trainHp", &GameManager::trainHp);
    r.field("PlayerHp", &GameManager::PlayerHp);
    r.field("spider", &GameManager::spider);
    r.field("FADEIN", &GameManager::FADEIN);
    r.field("TrainGun", &GameManager::TrainGun);
    r.field("Pointer", &GameManager::Pointer);
    r.field("gamecontrollerpanel", &GameManager::gamecontrollerpanel);
    r.field("TrainSliders", &GameManager::TrainSliders);
    r.field("t1", &GameManager::t1);
    r.field("t2", &GameManager::t2);
    r.field("FpsPlayer", &GameManager::FpsPlayer);
    r.field("traincollider", &GameManager::traincollider);
    r.field("IsInTrain", &GameManager::IsInTrain);
    r.field("spiderEnemy", &GameManager::spiderEnemy);
    r.field("ADID", &GameManager::ADID);
    r.field("BannerBtn", &GameManager::BannerBtn);
    r.field("FreeModeLevel", &GameManager::FreeModeLevel);
    r.field("IsHpZero", &GameManager::IsHpZero);
    r.field("guns", &GameManager::guns);
    r.field("IsAmmoNotZero", &GameManager::IsAmmoNotZero);
    r.field("EmergancyBreakValue", &GameManager::EmergancyBreakValue);
    r.field("cameraNumber", &GameManager::cameraNumber);
    // IsBannerHide is static, so it has no pointer to member to hand to field(); the two lambdas
    // read and write the one shared flag and ignore the object passed in.
    r.property<bool>(
        "IsBannerHide", [](const GameManager&) { return GameManager::IsBannerHide; },
        [](GameManager&, const bool& v) { GameManager::IsBannerHide = v; });

    // Names given as text to Invoke in this class (NotChangePosition, GameWin,
    // ActivateGameOverDilog) match entries registered here. Rename a method and both strings have
    // to change with it, since the compiler checks neither.
    r.method("NotChangePosition", &GameManager::NotChangePosition);
    r.method("GameWin", &GameManager::GameWin);
    r.method("RateUs", &GameManager::RateUs);
    r.method("RateUsLater", &GameManager::RateUsLater);
    r.method("ActivateGameOverDilog", &GameManager::ActivateGameOverDilog);
    r.method("GameOver", &GameManager::GameOver);
    r.method("GamePause", &GameManager::GamePause);
    r.method("GameResume", &GameManager::GameResume);
    r.method("GameRestart", &GameManager::GameRestart);
    r.method("MainMenu", &GameManager::MainMenu);
    r.method("NextLevel", &GameManager::NextLevel);
    r.method("SkipLevel", &GameManager::SkipLevel);
    r.method("HideBanner", &GameManager::HideBanner);
    r.method("Revive", &GameManager::Revive);
    r.method("GetAmmoAd", &GameManager::GetAmmoAd);
    r.method("Rewarded", &GameManager::Rewarded);
    r.method("onRewardedVideoCompleted", &GameManager::onRewardedVideoCompleted);
    r.method("CameraFunction", &GameManager::CameraFunction);
    r.method("GunSelection", &GameManager::GunSelection);
    r.method("ControllerHide", &GameManager::ControllerHide);
    r.method("ControllerShow", &GameManager::ControllerShow);
    r.method("MissionOk", &GameManager::MissionOk);
    r.method("ActivateGameWinDilog", &GameManager::ActivateGameWinDilog);
    r.method("ShowMRec", &GameManager::ShowMRec);
    r.method("HideMRec", &GameManager::HideMRec);
    r.method("ShowInterstetial", &GameManager::ShowInterstetial);
    r.method("ShowRewarded", &GameManager::ShowRewarded);
    r.method("ForwardFunction", &GameManager::ForwardFunction);
    r.method("BackwardFunction", &GameManager::BackwardFunction);
    r.method("TrainSpeedFunction", &GameManager::TrainSpeedFunction);
    r.method("EmergancyBreak", &GameManager::EmergancyBreak);
    r.method("HornFunction", &GameManager::HornFunction);
    r.method("LightFunction", &GameManager::LightFunction);
}

namespace {

// Driving constants: full throttle forwards and backwards, the ramp per physics step, the
// speed under which a slowing train stops, and the emergency brake's extra deceleration.
constexpr float kFullForward = 8.02f;
constexpr float kFullBackward = -8.0f;
// At this step the climb from the starting speed of 0.4 to the full 8.02 takes about 381 physics
// steps: 7.62 / 0.02.
constexpr float kRampStep = 0.02f;
constexpr float kStopBelow = 0.05f;
// Added on top of kRampStep, so an emergency stop sheds 0.05 per physics step in place of 0.02.
constexpr float kEmergencyBrake = 0.03f;
// Pauses slow the game a thousandfold; a collision stops it.
constexpr float kPausedTimeScale = 0.001f;
constexpr int kCoinsPerLevel = 150;
constexpr int kRefillAmmo = 300;
// Level numbers come from the store, which a player can edit: they are clamped before any
// arithmetic so a tampered value is an unknown level, never an overflow.
constexpr int kHighestStoredLevel = 1'000'000;
int StoredSelectedLevel() {
    return std::clamp(prefs::SelectedLevel(), -1, kHighestStoredLevel);
}
int StoredCurrentLevel() {
    return std::clamp(prefs::CurrentLevel(), -1, kHighestStoredLevel);
}
constexpr int kCameraStations = 3;
// The boss's starting health on career levels: level 2 is the gentle one.
constexpr float kBossHealth = 10000.0f;
constexpr float kLevelTwoBossHealth = 5000.0f;

}  // namespace

// ---- helpers ---------------------------------------------------------------------------------

int GameManager::LevelIndex(size_t size, const char* field) const {
    int level = StoredSelectedLevel() - 1;
    if (level < 0 || static_cast<size_t>(level) >= size) {
        // Once per table: the frame checks ask every frame.
        if (mReportedLevelTables.insert(field).second) {
            engine::LogError(
                fmt::format("GameManager: {} has no entry for level {} (index {}, {} entries)",
                            field, level + 1, level, size));
        }
        return -1;
    }
    return level;
}

// A level is playable only where all three tables have an entry, so the shortest one decides: with
// sizes 12, 12 and 10 the last level is 10. The test is for equality, so a stored level beyond the
// tables does not count as the last, and empty tables give no last level.
bool GameManager::IsLastCareerLevel() const {
    const size_t levels = std::min({LevelObjects.size(), TrainPostion.size(), Train.size()});
    return prefs::IsCareerMode() && levels > 0 && StoredSelectedLevel() == static_cast<int>(levels);
}

// The field name serves only the report, so a scene reference left unset costs a log entry and the
// caller carries on with its remaining steps.
void GameManager::SetShown(GameObject* object, bool shown, const char* field) {
    if (!object) {
        ReportMissing(*this, field);
        return;
    }
    object->SetActive(shown);
}

// Reads the object's own active flag, and a null object counts as hidden. The dialog methods use
// this as their guard against running twice.
bool GameManager::IsShown(GameObject* object) const {
    return object && object->activeSelf();
}

// Only the upper bound is checked, so callers must pass a child index of zero or more; the calls
// in this class use 0 and 1.
void GameManager::SetChildShown(GameObject* parent, int child, bool shown, const char* field) {
    if (!parent) {
        ReportMissing(*this, field);
        return;
    }
    if (child >= parent->transform().childCount()) {
        engine::LogError(fmt::format("GameManager: {} has no child {}", field, child));
        return;
    }
    parent->transform().GetChild(child)->gameObject().SetActive(shown);
}

// Looked up afresh on each call and not cached, so callers test the result every time and skip the
// ad step when there is no service; the game step around it still happens.
QuorvaneSDK* GameManager::Ads() {
    QuorvaneSDK* ads = QuorvaneSDK::Instance.get();
    if (!ads) ReportMissingService(*this, "ad service", "ad calls do nothing");
    return ads;
}

void GameManager::LoadScene(std::string_view scene) {
    scenes::Load(scene);
}

// ---- creation and scene start ------------------------------------------------------------------

void GameManager::Awake() {
    instance = this;
    // The dialogs slow or stop the clock, so a run sets normal speed itself and does not rely on
    // the scale it inherits.
    Time::SetTimeScale(1.0f);
    const bool career = prefs::IsCareerMode();
    const bool freeRide = prefs::IsFreeMode();
    if (career) {
        int level = LevelIndex(Train.size(), "Train");
        if (level >= 0) {
            // Two lookups: the level picks an entry in Train, and that value is the index into
            // TrainEngine. Several levels can therefore share an engine, and the second index
            // needs its own range check.
            int engineIndex = Train[level];
            if (engineIndex < 0 || static_cast<size_t>(engineIndex) >= TrainEngine.size()) {
                engine::LogError(fmt::format("GameManager: TrainEngine has no entry {} (level {})",
                                             engineIndex, level + 1));
            } else {
                SetShown(TrainEngine[engineIndex].get(), true, "TrainEngine");
            }
        }
    }
    // Places the camera at the station cameraNumber names and moves the number on, so with the
    // default 0 the run opens at station 0 and the next call goes to station 1.
    CameraFunction();
    SetThrottle(1.0f);
    if (career) {
        int level = LevelIndex(LevelObjects.size(), "LevelObjects");
        if (level >= 0) {
            SetShown(LevelObjects[level].get(), true, "LevelObjects");
            AdoptLevelBoss(LevelObjects[level].get());
        }
        // Written before any component starts, so that the boss's health bar, which takes
        // its full mark when it starts, finds the level's value.
        SetBossHealth();
    } else if (freeRide) {
        // Free mode adopts the boss but does not call SetBossHealth, so that boss keeps the health
        // it has in the scene.
        SetShown(FreeModeLevel.get(), true, "FreeModeLevel");
        AdoptLevelBoss(FreeModeLevel.get());
        fpskit::FPSPlayer* player =
            FpsPlayer ? FpsPlayer->gameObject().GetComponentInChildren<fpskit::FPSPlayer>(true)
                      : nullptr;
        if (player)
            player->regenerateHealth = true;
        else
            ReportMissing(*this, "FpsPlayer");
    }
}

void GameManager::Start() {
    if (!trainManager) {
        ReportMissing(*this, "trainManager");
    } else {
        if (prefs::IsCareerMode()) {
            int level = LevelIndex(TrainPostion.size(), "TrainPostion");
            // The position has to be in place before RunStartRoutine is called below. Outside
            // career mode, or with no entry for the level, the train keeps the position set in the
            // scene.
            if (level >= 0) trainManager->Position = TrainPostion[level];
        }
        // Set up at the scene's speed (now, if the track is built), then at the start speed.
        trainManager->RunStartRoutine();
        // The run begins already rolling at 0.4; SpeedRamp takes over from this value and moves it
        // towards TrainSpeed.
        trainManager->Speed = 0.4f;
        trainManager->RunStartRoutine();
    }
    Invoke("NotChangePosition", 1.0f);
    // The flag is static and outlives the scene, so a banner removed by a reward stays off after a
    // restart or a level change.
    if (IsBannerHide) {
        if (auto* ads = Ads()) ads->HideBannerAd();
        SetShown(BannerBtn.get(), false, "BannerBtn");
    } else {
        if (auto* ads = Ads()) ads->ShowBannerAd();
        SetShown(BannerBtn.get(), true, "BannerBtn");
    }
    if (auto* ads = Ads()) {
        ads->OnRewardedAdReward.AddListener(this, &GameManager::Rewarded);
        // Records that the listener was really added, so OnDestroy removes it only in that case.
        mListening = true;
    }
}

void GameManager::AdoptLevelBoss(GameObject* root) {
    // Every level brings its own boss: the one under the shown level's root is the boss of
    // this run, whatever the scene's references name.
    if (!root) return;
    // Each reference is replaced only when the matching component is found under the root;
    // otherwise the scene's own reference stays. The two searches are independent, so spiderEnemy
    // and spider may end up as different objects.
    if (auto* boss = root->GetComponentInChildren<ShootingAiTut>(true)) {
        spiderEnemy = &boss->gameObject();
    }
    if (auto* mover = root->GetComponentInChildren<patrol>(true)) spider = &mover->gameObject();
}

void GameManager::SetBossHealth() {
    ShootingAiTut* boss = spiderEnemy ? spiderEnemy->GetComponent<ShootingAiTut>() : nullptr;
    if (!boss) {
        ReportMissing(*this, "spiderEnemy");
        return;
    }
    // The raw stored level is enough here: it is only compared, with no arithmetic that could
    // overflow.
    boss->health = prefs::SelectedLevel() == 2 ? kLevelTwoBossHealth : kBossHealth;
}

// Tests the SDK instance directly and does not go through Ads(), so tearing down after the service
// has gone adds no report.
void GameManager::OnDestroy() {
    if (mListening && QuorvaneSDK::Instance) {
        QuorvaneSDK::Instance->OnRewardedAdReward.RemoveListener(this, &GameManager::Rewarded);
    }
    // Cleared only while it still points here: if another manager's Awake has already taken the
    // slot, that newer reference must survive this destruction.
    if (instance.get() == this) instance = nullptr;
}

// Called one second after Start. In career mode it also reveals child 0 of the level root, the one
// child that Update's win test allows to remain.
void GameManager::NotChangePosition() {
    if (trainManager) trainManager->NotChangePos = true;
    if (prefs::IsCareerMode()) {
        int level = LevelIndex(LevelObjects.size(), "LevelObjects");
        if (level >= 0) SetChildShown(LevelObjects[level].get(), 0, true, "LevelObjects");
    }
}

// ---- every frame -------------------------------------------------------------------------------

void GameManager::Update() {
    // The player rides along while in the train and stands free otherwise.
    if (FpsPlayer) {
        if (IsInTrain) {
            // The parent is compared first, so SetParent runs only on the frame where boarding or
            // leaving changes it and not on every frame after.
            if (traincollider && FpsPlayer->parent() != traincollider.get()) {
                FpsPlayer->SetParent(traincollider.get());
            }
        } else if (FpsPlayer->parent()) {
            FpsPlayer->SetParent(nullptr);
        }
    }

    if (touch::Input::GetKey(touch::KeyCode::Y)) GunSelection(0);

    // IsHpZero is a latch: health stays at or below zero on the following frames, and without it
    // each of them would schedule another game-over dialog. A revive restores the health and
    // clears the latch, so a second loss is caught again.
    if (trainHp && trainHp->Health <= 0.0f && !IsHpZero) {
        SetShown(FADEIN.get(), true, "FADEIN");
        IsHpZero = true;
        Invoke("ActivateGameOverDilog", 4.0f);
        engine::Log("YES");
    }

    // mWinScheduled is not cleared anywhere in the class, so a manager schedules at most one win,
    // and the next run gets a fresh one with the next scene load.
    if (prefs::IsCareerMode() && !mWinScheduled) {
        int level = LevelIndex(LevelObjects.size(), "LevelObjects");
        GameObject* root = level >= 0 ? LevelObjects[level].get() : nullptr;
        // Child 0 is not an enemy, so a count of one means the level is cleared. A root with child
        // 0 and three enemies starts at 4 and wins when it drops to 1. With no valid level the
        // root is null and no win is scheduled.
        if (root && root->transform().childCount() <= 1) {
            SetShown(FADEIN.get(), true, "FADEIN");
            // Once: GameWin takes effect 3 s after the level first counts as cleared.
            mWinScheduled = true;
            Invoke("GameWin", 3.0f);
        }
    }

    // Despite its name, IsAmmoNotZero is true while the empty-ammunition panel is up. It stops the
    // check from reopening the panel and slowing time again each frame, until the ammunition
    // reward clears it.
    if (!IsAmmoNotZero) {
        bool empty = false;
        // Looks at the first three guns only, the same three slots that Rewarded can refill. One
        // empty gun is enough to open the panel, even if the others are loaded.
        for (size_t i = 0; i < guns.size() && i < 3; ++i) {
            if (guns[i] && guns[i]->ammo == 0) empty = true;
        }
        if (empty) {
            IsAmmoNotZero = true;
            Time::SetTimeScale(kPausedTimeScale);
            SetShown(AmmoZeroPAnel.get(), true, "AmmoZeroPAnel");
        }
    }
}

void GameManager::FixedUpdate() {
    SpeedRamp();
}

// ---- win and loss ------------------------------------------------------------------------------

void GameManager::GameWin() {
    if (!WinDialoug) {
        ReportMissing(*this, "WinDialoug");
        return;
    }
    if (IsShown(WinDialoug.get())) return;
    const int selected = StoredSelectedLevel();
    // In 64 bits and held to the int range: a balance near the top stays at the top.
    const auto clampToInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    // Level 4 pays 4 * 150 = 600. A negative stored level counts as 0 and pays nothing, so a win
    // cannot reduce the balance.
    const int coins = clampToInt(static_cast<long long>(std::max(0, selected)) * kCoinsPerLevel);
    prefs::SetTotalCoins(clampToInt(static_cast<long long>(prefs::TotalCoins()) + coins));
    if (WinCoins)
        WinCoins->text = std::to_string(coins);
    else
        ReportMissing(*this, "WinCoins");
    Time::SetTimeScale(kPausedTimeScale);
    // Progress only moves up: winning level 2 with level 5 already unlocked leaves 5, while
    // winning level 5 unlocks 6.
    if (StoredCurrentLevel() < selected + 1) prefs::SetCurrentLevel(selected + 1);
    if (selected == 10) SetChildShown(WinDialoug.get(), 1, false, "WinDialoug");
    WinDialoug->SetActive(true);
}

void GameManager::RateUs() {
    // Without a connection nothing happens and the dialog stays open, so the player can still
    // choose RateUsLater, which reaches GameWin without the network.
    if (!prefs::InternetReachable()) return;
    prefs::SetRateUS(1);
    prefs::OpenRatePage();
    SetShown(RateUsDilog.get(), false, "RateUsDilog");
    GameWin();
}

void GameManager::RateUsLater() {
    SetShown(RateUsDilog.get(), false, "RateUsDilog");
    GameWin();
}

// The mode picks the dialog: career mode uses GameOverDilog, free mode GameOverDilog1, which is
// the one a revive closes again.
void GameManager::ActivateGameOverDilog() {
    if (IsShown(GameOverDilog.get())) return;
    Time::SetTimeScale(kPausedTimeScale);
    if (auto* ads = Ads()) ads->ShowMRecAd();
    if (prefs::IsCareerMode()) {
        // After the last level there is nothing to skip to: the offer stays away.
        if (IsLastCareerLevel()) SetChildShown(GameOverDilog.get(), 1, false, "GameOverDilog");
        SetShown(GameOverDilog.get(), true, "GameOverDilog");
    } else if (prefs::IsFreeMode()) {
        SetShown(GameOverDilog1.get(), true, "GameOverDilog1");
    }
}

// Differs from ActivateGameOverDilog in stopping the clock completely and in using GameOverDilog
// whatever the mode.
void GameManager::GameOver() {
    if (IsShown(GameOverDilog.get())) return;
    if (prefs::SelectedLevel() == 50 || IsLastCareerLevel())
        SetChildShown(GameOverDilog.get(), 1, false, "GameOverDilog");
    Time::SetTimeScale(0.0f);
    if (auto* ads = Ads()) ads->ShowMRecAd();
    SetShown(GameOverDilog.get(), true, "GameOverDilog");
}

// ---- pause and leaving -------------------------------------------------------------------------

void GameManager::GamePause() {
    Time::SetTimeScale(kPausedTimeScale);
    if (auto* ads = Ads()) ads->ShowMRecAd();
    SetShown(GamePauseDilog.get(), true, "GamePauseDilog");
}

// Undoes GamePause: clock, medium ad and dialog. It also switches the train's object on, which has
// no effect if it was already active.
void GameManager::GameResume() {
    Time::SetTimeScale(1.0f);
    if (auto* ads = Ads()) ads->HideMRecAd();
    if (trainManager) trainManager->gameObject().SetActive(true);
    SetShown(GamePauseDilog.get(), false, "GamePauseDilog");
    if (auto* ads = Ads()) ads->ShowInterstitial();
}

void GameManager::GameRestart() {
    Time::SetTimeScale(1.0f);
    if (auto* ads = Ads()) ads->HideMRecAd();
    if (auto* ads = Ads()) ads->ShowInterstitial();
    // Reloading the active scene is the whole restart: the stored level is untouched, so Awake
    // sets up the same level again.
    LoadScene(engine::SceneManager::current().activeScene().name);
}

void GameManager::MainMenu() {
    Time::SetTimeScale(1.0f);
    if (auto* ads = Ads()) ads->HideMRecAd();
    LoadScene(scenes::kMainMenu);
}

// Levels share one scene, so moving on means storing the new number before the reload; Awake reads
// it from there. From selected 3 with 3 unlocked, both become 4; with 7 unlocked, only the
// selection changes.
void GameManager::NextLevel() {
    Time::SetTimeScale(1.0f);
    if (auto* ads = Ads()) ads->HideMRecAd();
    if (auto* ads = Ads()) ads->ShowInterstitial();
    const int selected = StoredSelectedLevel() + 1;
    prefs::SetSelectedLevel(selected);
    if (StoredCurrentLevel() < selected) prefs::SetCurrentLevel(selected);
    engine::Log("SelectedLevel" + std::to_string(selected));
    engine::Log("CurrentLevel" + std::to_string(prefs::CurrentLevel()));
    LoadScene(engine::SceneManager::current().activeScene().name);
}

// ---- rewarded ads ------------------------------------------------------------------------------

void GameManager::SkipLevel() {
    // ADID has to be set before the ad is shown: the reward event carries no argument, and
    // Rewarded decides what to grant from this field alone. The other reward buttons follow the
    // same order.
    ADID = kRewardSkipLevel;
    if (auto* ads = Ads()) ads->ShowRewardedAd();
}

void GameManager::HideBanner() {
    ADID = kRewardHideBanner;
    if (auto* ads = Ads()) ads->ShowRewardedAd();
}

void GameManager::Revive() {
    ADID = kRewardRevive;
    ShowRewarded();
}

void GameManager::GetAmmoAd() {
    ADID = kRewardAmmo;
    if (auto* ads = Ads()) ads->ShowRewardedAd();
}

// Listener for the ad service's reward event, added in Start. An ad opened through ShowRewarded
// directly leaves ADID alone, so it grants whatever was chosen last, or the level skip if nothing
// was.
void GameManager::Rewarded() {
    switch (ADID) {
        case kRewardSkipLevel:
            // The last level has no next one to skip to (its offer is hidden).
            if (!IsLastCareerLevel()) NextLevel();
            break;
        case kRewardHideBanner:
            if (auto* ads = Ads()) ads->HideBannerAd();
            IsBannerHide = true;
            SetShown(BannerBtn.get(), false, "BannerBtn");
            break;
        case kRewardRevive:
            // Health must rise above zero along with the latch being cleared below; otherwise the
            // next Update would see an empty bar and schedule the dialog again.
            if (trainHp)
                trainHp->Health = 100.0f;
            else
                ReportMissing(*this, "trainHp");
            Time::SetTimeScale(1.0f);
            IsHpZero = false;
            SetShown(GameOverDilog1.get(), false, "GameOverDilog1");
            SetShown(FADEIN.get(), false, "FADEIN");
            break;
        case kRewardAmmo: {
            // Re-arms the check in Update. If guns 1 and 0 are both empty, gun 1 gets the 300
            // rounds and the next Update opens the panel again for gun 0.
            IsAmmoNotZero = false;
            SetShown(AmmoZeroPAnel.get(), false, "AmmoZeroPAnel");
            // Only the first empty weapon, in this order, is refilled.
            for (size_t index : {size_t{1}, size_t{2}, size_t{0}}) {
                if (index < guns.size() && guns[index] && guns[index]->ammo == 0) {
                    guns[index]->ammo = kRefillAmmo;
                    break;
                }
            }
            Time::SetTimeScale(1.0f);
            break;
        }
        default:
            return;  // not a reward of this screen
    }
    HideMRec();
}

// Advances the stored level as NextLevel does, but makes no ad calls and loads the gameplay scene
// by its constant and not by the active scene's name.
void GameManager::onRewardedVideoCompleted() {
    Time::SetTimeScale(1.0f);
    const int selected = StoredSelectedLevel();
    if (StoredCurrentLevel() < selected + 1) prefs::SetCurrentLevel(selected + 1);
    prefs::SetSelectedLevel(selected + 1);
    LoadScene(scenes::kGameplay);
}

// ---- camera, guns, controls --------------------------------------------------------------------

void GameManager::CameraFunction() {
    // An invalid number leaves the camera where it is and resets to 0, so the following call
    // starts again from the first station.
    if (cameraNumber < 0 || cameraNumber >= kCameraStations ||
        static_cast<size_t>(cameraNumber) >= CameraPositions.size()) {
        engine::LogError(fmt::format("GameManager: CameraPositions has no station {} ({} entries)",
                                     cameraNumber, CameraPositions.size()));
        cameraNumber = 0;
        return;
    }
    GameObject* station = CameraPositions[cameraNumber].get();
    if (!station || !MainCamera) {
        ReportMissing(*this, !MainCamera ? "MainCamera" : "CameraPositions");
    } else {
        MainCamera->transform().SetPositionAndRotation(station->transform().position(),
                                                       station->transform().rotation());
    }
    // Cycles 0, 1, 2, 0. The number advances even when a station or the camera is unset, so one
    // empty slot does not block the stations after it.
    cameraNumber = (cameraNumber + 1) % kCameraStations;
}

// The chosen entry is the one hidden: with three entries, index 1 leaves 0 and 2 shown. All are
// switched on first to undo the previous choice, so an index out of range leaves them all visible.
void GameManager::GunSelection(int index) {
    for (auto& gun : TrainGun) {
        if (gun) gun->SetActive(true);
    }
    if (index < 0 || static_cast<size_t>(index) >= TrainGun.size()) {
        engine::LogError(fmt::format("GameManager: TrainGun has no entry {}", index));
        return;
    }
    SetShown(TrainGun[index].get(), false, "TrainGun");
}

// Only the image's raycastTarget changes; the object stays active. ControllerShow sets it back.
void GameManager::ControllerHide() {
    auto* image = ControllerButtons ? ControllerButtons->GetComponent<engine::Image>() : nullptr;
    if (image)
        image->raycastTarget = false;
    else
        ReportMissing(*this, "ControllerButtons");
}

void GameManager::ControllerShow() {
    auto* image = ControllerButtons ? ControllerButtons->GetComponent<engine::Image>() : nullptr;
    if (image)
        image->raycastTarget = true;
    else
        ReportMissing(*this, "ControllerButtons");
}

void GameManager::MissionOk() {
    SetShown(MissionDilog.get(), false, "MissionDilog");
}

// Only opens the dialog, with no coins or progress. If it is opened this way first, GameWin finds
// it shown and returns without paying.
void GameManager::ActivateGameWinDilog() {
    if (!IsShown(WinDialoug.get())) SetShown(WinDialoug.get(), true, "WinDialoug");
}

void GameManager::ShowMRec() {
    if (auto* ads = Ads()) ads->ShowMRecAd();
}
void GameManager::HideMRec() {
    if (auto* ads = Ads()) ads->HideMRecAd();
}
void GameManager::ShowInterstetial() {
    if (auto* ads = Ads()) ads->ShowInterstitial();
}
void GameManager::ShowRewarded() {
    if (auto* ads = Ads()) ads->ShowRewardedAd();
}

// ---- driving -----------------------------------------------------------------------------------

void GameManager::SetThrottle(float value) {
    if (TrainSlider)
        TrainSlider->SetValue(value);
    else
        ReportMissing(*this, "TrainSlider");
}

// The slider gives only the amount and IsForward gives the sign: half throttle is 4.01 forwards or
// -4.0 backwards. With no slider the target is 0, so the train slows to a stop.
void GameManager::TrainSpeedFunction() {
    float throttle = TrainSlider ? TrainSlider->value() : 0.0f;
    TrainSpeed = IsForward ? throttle * kFullForward : throttle * kFullBackward;
}

// Switches to reverse, in spite of the name: IsForward becomes false and BackwardButton is shown,
// so the visible button matches the current direction. Throttle goes to 0 so that full forward
// does not turn straight into full reverse. BackwardFunction is the mirror image.
void GameManager::ForwardFunction() {
    IsForward = false;
    SetThrottle(0.0f);
    SetShown(ForwardButton.get(), false, "ForwardButton");
    SetShown(BackwardButton.get(), true, "BackwardButton");
}

void GameManager::BackwardFunction() {
    IsForward = true;
    SetThrottle(0.0f);
    SetShown(ForwardButton.get(), true, "ForwardButton");
    SetShown(BackwardButton.get(), false, "BackwardButton");
}

void GameManager::EmergancyBreak() {
    SetThrottle(0.0f);
    // Stays in force until SpeedRamp clears it, which happens when the train stops or when it next
    // gains speed in the selected direction.
    EmergancyBreakValue = kEmergencyBrake;
}

void GameManager::HornFunction() {
    if (audioSource)
        audioSource->PlayOneShot(hornClip);
    else
        ReportMissing(*this, "audioSource");
}

void GameManager::LightFunction() {
    if (HeadLight)
        HeadLight->SetActive(!HeadLight->activeSelf());
    else
        ReportMissing(*this, "HeadLight");
}

// Speed is scaled by ten for display: 4.02 reads "40.20 KM/H", and reverse shows a minus sign.
void GameManager::ShowSpeedometer(float speed) {
    if (!TrainSpeedText) return;
    // At a steady speed the ramp shows the same two speeds in turn, twice a physics step.
    TrainSpeedText->text = mSpeedReadouts.Of(
        speed, [](float v) { return fmt::format("{:.2f}", v * 10.0f) + " KM/H"; });
}

void GameManager::SetPitch(float pitch) {
    // The engine's sound plays from the train's own object.
    if (mEngineSoundTrain != trainManager) {
        mEngineSoundTrain = trainManager;
        mEngineSound = trainManager ? trainManager->GetComponent<engine::AudioSource>() : nullptr;
    }
    if (mEngineSound) mEngineSound->pitch = pitch;
}

// Moves the real speed one step towards the target, then passes it to the pitch, the speedometer
// and the train. Forward and reverse mirror each other, with the sign of the speed swapped. In
// each branch setup() comes after Speed is written, so it runs with the new value.
void GameManager::SpeedRamp() {
    if (!trainManager) return;
    TrainManager& train = *trainManager;
    const float target = TrainSpeed;
    if (IsForward) {
        if (train.Speed < target) {
            train.Speed += kRampStep;
            SetPitch(train.Speed / 20.0f);
            ShowSpeedometer(train.Speed);
            EmergancyBreakValue = 0.0f;
            train.setup();
        }
        // A separate if and not an else, so a step that overshoots is taken back at once: with
        // target 4.01, speed 4.00 rises to 4.02 and returns to 4.00 in the same call.
        if (train.Speed > target) {
            // With target 0, full speed 8.02 falls below the stopping threshold after about 399
            // steps at 0.02, or about 160 with the emergency brake's 0.05.
            train.Speed = train.Speed - kRampStep - EmergancyBreakValue;
            // Snapping to exactly 0 keeps the subtraction from carrying a forward train into
            // negative speed, and releases the emergency brake once it has done its work.
            if (train.Speed < kStopBelow) {
                train.Speed = 0.0f;
                EmergancyBreakValue = 0.0f;
            }
            ShowSpeedometer(train.Speed);
            SetPitch(train.Speed / 20.0f);
            train.setup();
        }
    } else {
        // Also covers a train still rolling forwards after the switch to reverse: its positive
        // speed is above the target, so it loses 0.02 per step, passes through zero and continues
        // down to the negative target.
        if (train.Speed > target) {
            train.Speed -= kRampStep;
            // Reverse uses its own scale: -8.0 gives a pitch of -1.0, while full forward, 8.02 /
            // 20, gives about 0.4.
            SetPitch(train.Speed * 0.125f);
            ShowSpeedometer(train.Speed);
            EmergancyBreakValue = 0.0f;
            train.setup();
        }
        if (train.Speed < target) {
            train.Speed = train.Speed + kRampStep + EmergancyBreakValue;
            // Mirror of the forward stop: speeds here are negative, so anything above -0.05 counts
            // as stopped and becomes 0.
            if (train.Speed > -kStopBelow) {
                train.Speed = 0.0f;
                EmergancyBreakValue = 0.0f;
            }
            SetPitch(train.Speed * 0.125f);
            ShowSpeedometer(train.Speed);
            train.setup();
        }
    }
    // Runs at every physics step while the slider is off zero, so the log line repeats too.
    // Nothing in this class reverses the two changes when the slider returns to 0.
    if (TrainSlider && TrainSlider->value() != 0.0f) {
        engine::Log("not zero");
        SetShown(t2.get(), true, "t2");
        SetChildShown(TrainSliders.get(), 0, false, "TrainSliders");
    }
}

}  // namespace game
