// The run controller of the gameplay scene: prepares the chosen level, starts the train,
// watches for the end of the run, shows the dialogs that end or pause it, grants the rewards
// of rewarded ads, and leaves the run. Also the driver's controls and the speed ramp.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/RecentReadouts.h"

namespace engine {
class AudioSource;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace fpskit {
class WeaponBehavior;
}

namespace game {

class QuorvaneSDK;
class TrainManager;
class health;

class GameManager : public engine::Component {
public:
    engine::Ref<TrainManager> trainManager;
    engine::Ref<engine::GameObject> WinDialoug;
    engine::Ref<engine::GameObject> GameOverDilog;
    engine::Ref<engine::GameObject> GamePauseDilog;
    engine::Ref<engine::GameObject> ControllerButtons;
    engine::Ref<engine::GameObject> MissionDilog;
    engine::Ref<engine::GameObject> RateUsDilog;
    engine::Ref<engine::GameObject> alert;
    engine::Ref<engine::GameObject> GameOverDilog1;
    engine::Ref<engine::GameObject> GameOverDilog2;
    engine::Ref<engine::GameObject> AmmoZeroPAnel;
    // Per career level: the train's start position on its track.
    std::vector<float> TrainPostion;
    // Target speed of the train.
    float TrainSpeed = 0.0f;
    engine::Ref<engine::Slider> TrainSlider;
    engine::Ref<engine::Text> WinCoins;
    // Per career level: the level's root; child 0 is revealed 1 s in, the rest are enemies.
    std::vector<engine::Ref<engine::GameObject>> LevelObjects;
    // The scene's effect source (the horn) and the horn's sound.
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr hornClip;
    bool IsForward = true;
    engine::Ref<engine::GameObject> ForwardButton;
    engine::Ref<engine::GameObject> BackwardButton;
    engine::Ref<engine::Text> TrainSpeedText;
    engine::Ref<engine::GameObject> HeadLight;
    engine::Ref<engine::GameObject> MainCamera;
    // The first three are the camera stations.
    std::vector<engine::Ref<engine::GameObject>> CameraPositions;
    // Per career level: the index into TrainEngine of the engine to show.
    std::vector<int> Train;
    std::vector<engine::Ref<engine::GameObject>> TrainEngine;
    std::vector<engine::Ref<engine::GameObject>> GUNBUTTON;
    engine::Ref<health> trainHp;
    engine::Ref<health> PlayerHp;
    engine::Ref<engine::GameObject> spider;
    engine::Ref<engine::GameObject> FADEIN;
    std::vector<engine::Ref<engine::GameObject>> TrainGun;
    engine::Ref<engine::GameObject> Pointer;
    engine::Ref<engine::GameObject> gamecontrollerpanel;
    engine::Ref<engine::GameObject> TrainSliders;
    engine::Ref<engine::GameObject> t1;
    engine::Ref<engine::GameObject> t2;
    engine::Ref<engine::Transform> FpsPlayer;
    engine::Ref<engine::Transform> traincollider;
    bool IsInTrain = false;
    engine::Ref<engine::GameObject> spiderEnemy;
    // What the pending rewarded ad grants (one of the kReward ids below).
    static constexpr int kRewardSkipLevel = 0;
    static constexpr int kRewardHideBanner = 1;
    static constexpr int kRewardRevive = 2;
    static constexpr int kRewardAmmo = 3;
    int ADID = kRewardSkipLevel;
    engine::Ref<engine::GameObject> BannerBtn;
    engine::Ref<engine::GameObject> FreeModeLevel;
    bool IsHpZero = false;
    std::vector<engine::Ref<fpskit::WeaponBehavior>> guns;
    // True once the out-of-ammunition panel is up.
    bool IsAmmoNotZero = false;
    float EmergancyBreakValue = 0.0f;
    int cameraNumber = 0;

    // The controller of the loaded gameplay scene.
    static engine::Ref<GameManager> instance;
    // Earned with a rewarded ad; lasts until the process ends.
    static bool IsBannerHide;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void NotChangePosition();
    void GameWin();
    void RateUs();
    void RateUsLater();
    void ActivateGameOverDilog();
    void GameOver();
    void GamePause();
    void GameResume();
    void GameRestart();
    void MainMenu();
    void NextLevel();
    void SkipLevel();
    void HideBanner();
    void Revive();
    void GetAmmoAd();
    void Rewarded();
    void onRewardedVideoCompleted();
    void CameraFunction();
    void GunSelection(int index);
    void ControllerHide();
    void ControllerShow();
    void MissionOk();
    void ActivateGameWinDilog();
    void ShowMRec();
    void HideMRec();
    void ShowInterstetial();
    void ShowRewarded();

    // Driving controls.
    void ForwardFunction();
    void BackwardFunction();
    void TrainSpeedFunction();
    void EmergancyBreak();
    void HornFunction();
    void LightFunction();

private:
    // Zero-based career level, or -1 (and an error line) when it is outside `size`.
    int LevelIndex(size_t size, const char* field) const;
    // A career run of the last level: there is no next level to offer.
    bool IsLastCareerLevel() const;
    void SpeedRamp();
    void ShowSpeedometer(float speed);
    void SetPitch(float pitch);
    void SetThrottle(float value);
    // The ad service, or null (reported once) when there is none.
    QuorvaneSDK* Ads();
    void SetShown(engine::GameObject* object, bool shown, const char* field);
    bool IsShown(engine::GameObject* object) const;
    void SetChildShown(engine::GameObject* parent, int child, bool shown, const char* field);
    // By the build table's name, so a screen added to the build renumbers nothing here.
    void LoadScene(std::string_view scene);
    // Points spiderEnemy and spider at the boss under the shown level's root, if it has one.
    void AdoptLevelBoss(engine::GameObject* root);
    // The boss's starting health by career level, before its health bar starts.
    void SetBossHealth();

    // The train's engine sound, found once per train (the ramp sets its pitch every step).
    engine::Ref<engine::AudioSource> mEngineSound;
    engine::Ref<TrainManager> mEngineSoundTrain;
    RecentReadouts<2> mSpeedReadouts;
    bool mWinScheduled = false;
    bool mListening = false;
    // The level tables already reported as too short for the selected level.
    mutable std::set<std::string> mReportedLevelTables;
};

}  // namespace game
