// The on-foot fight in the gameplay scene, driven through the headless runner: the kit's
// rifle fires with its flash, tracer and marks that tidy themselves away; the train's gun
// buttons put a train gun in the player's hands; death ends the free run with its dialog and
// getting up goes on; the lever turns day to night.
#include <gtest/gtest.h>

#include "tests/support/ScenarioFixture.h"

using testing_support::ScenarioFixture;
using testing_support::ScenarioState;

namespace {

class FpsPlay : public ScenarioFixture {
protected:
    FpsPlay() : ScenarioFixture("fpsplay") {}
};

const char* kOnFoot = R"(
prefs.clear
prefs.int MODE 1
load "3. Gameplay"
click "Canvas/MissionDilog/OkButton"
frames 30
click "Canvas/GameplayPanel/ControllerButtons/OnFootButton"
frames 10
)";

// The scene's one sky and light settings, kept with the country's weather.
const char* kSky = "Landscape/TrackGround/Weather";

}  // namespace

TEST_F(FpsPlay, TheRifleFiresAndItsEffectsTidyThemselvesAway) {
    ScenarioState firing = Run(std::string(kOnFoot) + R"(
mouse.down 0
frames 30
mouse.up 0
)");
    EXPECT_EQ(firing.field("PlayerObj/Weapons", "PlayerWeapons", "currentWeapon"), 2);
    EXPECT_EQ(firing.field("PlayerObj/Weapons/Gun0", "WeaponBehavior", "ammo"), 115);
    EXPECT_EQ(firing.field("Canvas/Pointer/FpsHud/AmmoText", "Text", "text"), "25 / 90");
    EXPECT_EQ(firing.field("Canvas/Pointer/FpsHud/WeaponName", "Text", "text"), "RIFLE");
    EXPECT_GE(firing.count("KitMuzzleFlash(Clone)"), 1);
    EXPECT_GE(firing.count("KitImpact(Clone)"), 1);

    ScenarioState later = Run("seconds 1.5");
    EXPECT_EQ(later.count("KitMuzzleFlash(Clone)"), 0);
    EXPECT_EQ(later.count("KitImpact(Clone)"), 0);

    // Key 4 takes up the shotgun, the wheel goes on to the bow.
    ScenarioState switched = Run("key.tap Alpha4\nframes 3");
    EXPECT_EQ(switched.field("PlayerObj/Weapons", "PlayerWeapons", "currentWeapon"), 3);
    EXPECT_TRUE(switched.active("PlayerObj/Weapons/Gun1"));
    EXPECT_FALSE(switched.active("PlayerObj/Weapons/Gun0"));
}

TEST_F(FpsPlay, AGunButtonPutsThatTrainGunInTheHands) {
    ScenarioState taken = Run(std::string(kOnFoot) + R"(
click "Canvas/GameplayPanel/GunButtons/GunButton1"
frames 2
mouse.down 0
frames 2
mouse.up 0
frames 2
)");
    EXPECT_TRUE(taken.active("PlayerObj/CameraHolder/fps cam/TrainGuns/TrainGunView1"));
    EXPECT_FALSE(taken.active("PlayerObj/CameraHolder/fps cam/TrainGuns/TrainGunView0"));
    EXPECT_EQ(taken.field("PlayerObj/Weapons", "PlayerWeapons", "currentWeapon"), 0);  // hands free
    EXPECT_EQ(taken.field("Canvas/Pointer/FpsHud/AmmoText", "Text", "text"), "");
    EXPECT_EQ(
        taken.field("PlayerObj/CameraHolder/fps cam/TrainGuns/TrainGunView1", "Gun", "bulletsLeft"),
        7);
    EXPECT_EQ(taken.field("Canvas/Pointer/FpsHud/TrainGunAmmo", "Text", "text"), "7 / 8");
    EXPECT_FALSE(taken.active("Train/Engine/Body/TrainGun1"));
    EXPECT_GE(taken.count("MuzzleFlash(Clone)"), 1);
}

TEST_F(FpsPlay, DyingOnFootEndsTheFreeRunAndGettingUpGoesOn) {
    ScenarioState dead = Run(std::string(kOnFoot) + R"(
call "PlayerObj" FPSPlayer.ApplyDamage 250 "Levels/FreeModeLevel/EnemyPlace1"
seconds 2.5
)");
    EXPECT_NEAR(dead.raw["timeScale"].get<double>(), 0.001, 1e-6);
    EXPECT_TRUE(dead.active("Canvas/GameOverDilog2"));
    EXPECT_FALSE(dead.active("Canvas/GameOverDilog"));
    EXPECT_EQ(dead.field("PlayerObj", "FPSPlayer", "hitPoints"), 0.0);

    ScenarioState up = Run(R"(
click "Canvas/GameOverDilog2/GetUpButton"
frames 2
)");
    EXPECT_EQ(up.raw["timeScale"], 1.0);
    EXPECT_FALSE(up.active("Canvas/GameOverDilog2"));
    EXPECT_EQ(up.field("PlayerObj", "FPSPlayer", "hitPoints"), 100.0);
    EXPECT_EQ(up.field("PlayerObj", "FPSPlayer", "restarting"), true);
    EXPECT_EQ(up.field("PlayerObj", "Rigidbody", "freezeRotation"), true);
}

TEST_F(FpsPlay, TheLeverTurnsTheDayToNightAndBack) {
    ScenarioState night = Run(std::string(kOnFoot) + R"(
call "DayNight/Lever" DayNightLever.OnMouseDown
frames 1
)");
    EXPECT_EQ(night.field(kSky, "RenderSettings", "skybox"), "Night");
    EXPECT_FALSE(night.active("Environment/Sun"));
    EXPECT_TRUE(night.active("DayNight/Moon"));
    ScenarioState day = Run("call \"DayNight/Lever\" DayNightLever.OnMouseDown\nframes 1");
    EXPECT_EQ(day.field(kSky, "RenderSettings", "skybox"), "Day");
    EXPECT_TRUE(day.active("Environment/Sun"));
}
