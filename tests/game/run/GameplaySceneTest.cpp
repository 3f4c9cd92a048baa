// The gameplay scene driven the way a player drives it, through the headless runner: winning
// a level and going on, the dialogs' special cases, the driving controls, pause, the camera
// button, and the train taking the junction.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ScenarioFixture.h"

using nlohmann::json;
using testing_support::ScenarioFixture;
using testing_support::ScenarioState;

namespace {

class GameplayScene : public ScenarioFixture {
protected:
    GameplayScene() : ScenarioFixture("gameplay") {}
};

const char* kStart = R"(
prefs.clear
prefs.int MODE 0
prefs.int CurrentLevel 3
prefs.int SelectedLevel 3
load "3. Gameplay"
)";

// The log holds every line since the process started: lines are counted, not looked for.
int LinesAbout(const ScenarioState& state, const std::string& words) {
    int lines = 0;
    for (const json& line : state.raw["log"])
        lines += line["text"].get<std::string>().find(words) != std::string::npos;
    return lines;
}

}  // namespace

TEST_F(GameplayScene, ClearingLevelThreePaysAndTheNextButtonGoesOn) {
    ScenarioState cleared = Run(std::string(kStart) + R"(
seconds 1.5
destroy "Levels/Level3/EnemyPlace1"
destroy "Levels/Level3/EnemyPlace2"
seconds 1
)");
    EXPECT_TRUE(cleared.at("Levels/Level3/Objective")["active"]);  // revealed after 1 s
    EXPECT_FALSE(cleared.at("Canvas/FADEIN")["active"]);           // two children left: not yet
    ScenarioState won = Run(R"(
destroy "Levels/Level3/EnemyPlace3"
seconds 2.9
)");
    EXPECT_TRUE(won.at("Canvas/FADEIN")["active"]);
    EXPECT_FALSE(won.at("Canvas/WinDialoug")["active"]);
    won = Run("seconds 0.2");
    EXPECT_TRUE(won.at("Canvas/WinDialoug")["active"]);
    EXPECT_TRUE(won.at("Canvas/WinDialoug/NextButton")["active"]);
    EXPECT_EQ(won.component("Canvas/WinDialoug/WinCoins", "Text")["text"], "450");
    EXPECT_EQ(won.pref("TotalCoins"), 450);
    EXPECT_EQ(won.pref("CurrentLevel"), 4);
    EXPECT_FLOAT_EQ(won.raw["timeScale"].get<float>(), 0.001f);

    ScenarioState next = Run(R"(
click "Canvas/WinDialoug/NextButton"
frames 2
)");
    EXPECT_EQ(next.pref("SelectedLevel"), 4);
    EXPECT_EQ(next.pref("CurrentLevel"), 4);
    EXPECT_TRUE(next.logged("SelectedLevel4"));
    EXPECT_TRUE(next.logged("CurrentLevel4"));
    EXPECT_EQ(next.raw["timeScale"], 1.0);
    EXPECT_TRUE(next.at("Levels/Level4")["active"]);  // the scene was loaded again
    EXPECT_FALSE(next.at("Levels/Level3")["active"]);
    EXPECT_FALSE(next.at("Canvas/WinDialoug")["active"]);
    EXPECT_EQ(next.pref("TotalCoins"), 450);
}

TEST_F(GameplayScene, TheLastLevelsDialogsHideTheirSecondChild) {
    ScenarioState ten = Run(R"(
prefs.clear
prefs.int SelectedLevel 10
load 3
frames 2
call "GamePlayManager" GameManager.GameWin
)");
    EXPECT_TRUE(ten.at("Canvas/WinDialoug")["active"]);
    EXPECT_FALSE(ten.at("Canvas/WinDialoug/NextButton")["active"]);
    EXPECT_EQ(ten.pref("TotalCoins"), 1500);

    ScenarioState fifty = Run(R"(
prefs.int SelectedLevel 50
load 3
frames 2
call "GamePlayManager" GameManager.GameOver
frames 2
)");
    EXPECT_TRUE(fifty.at("Canvas/GameOverDilog")["active"]);
    EXPECT_FALSE(fifty.at("Canvas/GameOverDilog/SkipLevelButton")["active"]);
    EXPECT_EQ(fifty.raw["timeScale"], 0.0);
    // Level 50 is beyond this scene's ten levels: said once, and nothing shown for it.
    EXPECT_TRUE(
        fifty.logged("GameManager: LevelObjects has no entry for level 50 (index 49, 10 entries)"));
}

TEST_F(GameplayScene, TheDrivingControlsWork) {
    ScenarioState running = Run(std::string(kStart) + "seconds 6\n");
    float speed = running.component("Train", "TrainManager")["Speed"];
    EXPECT_GT(speed, 4.0f);  // full throttle from the start, ramping 1 unit/s each second
    EXPECT_EQ(running.component("Canvas/GameplayPanel/SpeedText", "Text")["text"],
              fmt::format("{:.2f} KM/H", speed * 10.0f));
    EXPECT_TRUE(running.logged("not zero"));
    EXPECT_TRUE(running.at("Canvas/t2")["active"]);
    EXPECT_FALSE(running.at("Canvas/TrainSliders/ThrottleHint")["active"]);

    ScenarioState braked = Run(R"(
click "Canvas/GameplayPanel/ControllerButtons/BrakeButton"
seconds 3
)");
    EXPECT_EQ(braked.component("Train", "TrainManager")["Speed"], 0.0);
    EXPECT_EQ(
        braked.component("Canvas/GameplayPanel/ControllerButtons/Throttle", "Slider")["value"],
        0.0);
    EXPECT_EQ(braked.component("Canvas/GameplayPanel/SpeedText", "Text")["text"], "0.00 KM/H");

    ScenarioState reversing = Run(R"(
click "Canvas/GameplayPanel/ControllerButtons/ForwardButton"
slider "Canvas/GameplayPanel/ControllerButtons/Throttle" 0.5
seconds 2
)");
    EXPECT_FALSE(reversing.component("GamePlayManager", "GameManager")["IsForward"]);
    EXPECT_FALSE(reversing.at("Canvas/GameplayPanel/ControllerButtons/ForwardButton")["active"]);
    EXPECT_TRUE(reversing.at("Canvas/GameplayPanel/ControllerButtons/BackwardButton")["active"]);
    EXPECT_FLOAT_EQ(
        reversing.component("GamePlayManager", "GameManager")["TrainSpeed"].get<float>(), -4.0f);
    EXPECT_LT(reversing.component("Train", "TrainManager")["Speed"].get<float>(), -1.5f);
    EXPECT_EQ(
        reversing.component("Canvas/GameplayPanel/SpeedText", "Text")["text"].get<std::string>()[0],
        '-');

    ScenarioState lit = Run(R"(
click "Canvas/GameplayPanel/ControllerButtons/LightButton"
click "Canvas/GameplayPanel/ControllerButtons/HornButton"
frames 1
)");
    EXPECT_FALSE(lit.at("Train/Engine/Body/HeadLight")["active"]);
}

TEST_F(GameplayScene, PauseResumeAndTheCameraStations) {
    ScenarioState paused = Run(std::string(kStart) + R"(
frames 3
click "Canvas/GameplayPanel/ControllerButtons/PauseButton"
frames 1
)");
    EXPECT_TRUE(paused.at("Canvas/GamePauseDilog")["active"]);
    EXPECT_FLOAT_EQ(paused.raw["timeScale"].get<float>(), 0.001f);
    ScenarioState resumed = Run(R"(
click "Canvas/GamePauseDilog/ResumeButton"
frames 1
)");
    EXPECT_FALSE(resumed.at("Canvas/GamePauseDilog")["active"]);
    EXPECT_EQ(resumed.raw["timeScale"], 1.0);

    // The camera took station 0 at creation; each press moves it on: 1, 2, then 0 again.
    for (int station : {1, 2, 0}) {
        ScenarioState s = Run(R"(
click "Canvas/GameplayPanel/ControllerButtons/CameraButton"
frames 1
)");
        const json& camera = s.at("Train/Engine/Body/Main Camera")["position"];
        const json& expected =
            s.at("Train/Engine/Body/CameraStation" + std::to_string(station))["position"];
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(camera[i].get<float>(), expected[i].get<float>(), 0.05f)
                << "station " << station;
        }
    }
}

TEST_F(GameplayScene, TheTrainTakesTheJunctionAndRejoinsTheLine) {
    // The free ride: a career level's signals would stop a train driven blind at full throttle;
    // the boss holds off so that nobody needs to defend the train on its way round.
    ScenarioState onBranch = Run(std::string(kStart) + R"(
prefs.int MODE 1
prefs.int SelectedLevel 1
load 3
set "Levels/FreeModeLevel/EnemyPlace1" patrol.timeBetweenAttacks 100000
set "Levels/FreeModeLevel/EnemyPlace1" ShootingAiTut.timeBetweenAttacks 100000
seconds 200
)");
    for (const char* car : {"Engine", "Car1", "Car2", "Car3"}) {
        std::string base = std::string("Train/") + car;
        EXPECT_EQ(onBranch.component(base + "/Body", "SplineController")["Spline"], "Track/Branch")
            << car;
    }
    ScenarioState rejoined = Run("seconds 60");
    auto position = [&](const char* car) {
        return rejoined
            .component(std::string("Train/") + car + "/Body", "SplineController")["Position"]
            .get<float>();
    };
    for (const char* car : {"Engine", "Car1", "Car2", "Car3"}) {
        EXPECT_EQ(
            rejoined.component(std::string("Train/") + car + "/Body", "SplineController")["Spline"],
            "Track/Line2")
            << car;
    }
    EXPECT_NEAR(position("Engine") - position("Car1"), 11.0f, 0.25f);
    EXPECT_NEAR(position("Car2") - position("Car3"), 11.0f, 0.25f);
}

TEST_F(GameplayScene, SteppingOffSwapsTheControlsAndThePlayerWalks) {
    ScenarioState riding = Run(std::string(kStart) + R"(
click "Canvas/MissionDilog/OkButton"
frames 30
)");
    // The run controller's references land on the real on-foot player, seated in the cab.
    const std::string seated = "Train/Engine/Body/Cab/PlayerObj";
    const json& manager = riding.component("GamePlayManager", "GameManager");
    EXPECT_EQ(manager["PlayerHp"], seated + "/Capsule");
    EXPECT_EQ(manager["FpsPlayer"], seated);
    EXPECT_EQ(manager["guns"],
              json({seated + "/Weapons/Gun0", seated + "/Weapons/Gun1", seated + "/Weapons/Gun2"}));
    EXPECT_EQ(riding.at(seated + "/Capsule")["tag"], "Capsule");
    EXPECT_FALSE(riding.at("Canvas/Pointer")["active"]);  // no on-foot controls while riding

    ScenarioState off = Run(R"(
click "Canvas/GameplayPanel/ControllerButtons/OnFootButton"
frames 3
)");
    const json start = off.at("PlayerObj")["position"];
    ScenarioState walked = Run(R"(
key.down W
seconds 1.5
key.up W
frames 2
)");
    EXPECT_FALSE(walked.at("Canvas/GameplayPanel/ControllerButtons")["active"]);
    EXPECT_TRUE(walked.at("Canvas/Pointer/OnFootControls/MoveStick")["activeInHierarchy"]);
    EXPECT_FALSE(walked.at("Canvas/Pointer/OnFootControls/MenuButton")["activeInHierarchy"]);
    EXPECT_FALSE(walked.at("Train/Engine/Body/Main Camera")["active"]);  // the player's view
    const json& at = walked.at("PlayerObj")["position"];
    // Stepping out faces the player the way the train runs: +X on this stretch of Line1.
    EXPECT_GT(at[0].get<float>() - start[0].get<float>(), 10.0f);
    EXPECT_NEAR(at[2].get<float>(), start[2].get<float>(), 0.5f);
    EXPECT_NEAR(walked.component("PlayerObj", "Rigidbody")["velocity"][1].get<float>(), 0.0f, 0.5f);

    // The player has walked away from the door: the TRAIN button only boards at the door.
    ScenarioState left = Run(R"(click "Canvas/Pointer/OnFootControls/BoardButton")");
    EXPECT_TRUE(left.at("Canvas/Pointer")["active"]);
    EXPECT_FALSE(left.at("Canvas/GameplayPanel/ControllerButtons")["active"]);
}

TEST_F(GameplayScene, SteppingOffBringsTheDriverlessTrainToRest) {
    ScenarioState driving = Run(std::string(kStart) + R"(
click "Canvas/MissionDilog/OkButton"
seconds 5
)");
    ASSERT_GT(driving.component("Train", "TrainManager")["Speed"].get<float>(), 3.0f);

    // The throttle closes and the brake goes on as the driver steps down, so the train stops
    // within a few seconds (0.05 a step) and then stays where it stopped.
    ScenarioState stopped = Run(R"(
click "Canvas/GameplayPanel/ControllerButtons/OnFootButton"
seconds 3
)");
    EXPECT_EQ(stopped.component("Train", "TrainManager")["Speed"], 0.0);
    EXPECT_EQ(
        stopped.component("Canvas/GameplayPanel/ControllerButtons/Throttle", "Slider")["value"],
        0.0);
    const json parked = stopped.at("Train/Engine/Body")["position"];
    ScenarioState later = Run("seconds 3\n");
    EXPECT_EQ(later.component("Train", "TrainManager")["Speed"], 0.0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(later.at("Train/Engine/Body")["position"][axis].get<float>(),
                    parked[axis].get<float>(), 1e-3f);
}

TEST_F(GameplayScene, TheLastCareerLevelOffersNoLevelAfterIt) {
    // Both ways of losing level 10 leave the skip offer away, and a skip reward arriving
    // anyway stays on level 10 instead of asking every level table for an eleventh level.
    ScenarioState lost;
    for (const char* loss : {"set \"Train/Engine/Body\" health.Health 0\nseconds 5\n",
                             "call \"GamePlayManager\" GameManager.GameOver\nframes 2\n"}) {
        SCOPED_TRACE(loss);
        lost = Run(std::string(R"(
prefs.clear
prefs.int MODE 0
prefs.int CurrentLevel 10
prefs.int SelectedLevel 10
load 3
frames 2
)") + loss);
        EXPECT_TRUE(lost.at("Canvas/GameOverDilog")["active"]);
        EXPECT_FALSE(lost.at("Canvas/GameOverDilog/SkipLevelButton")["active"]);
    }
    ScenarioState rewarded = Run(R"(
set "GamePlayManager" GameManager.ADID 0
call "GamePlayManager" GameManager.Rewarded
frames 3
)");
    EXPECT_EQ(rewarded.pref("SelectedLevel"), 10);
    EXPECT_EQ(LinesAbout(rewarded, "level 11"), LinesAbout(lost, "level 11"));

    // Level 9 still offers the skip.
    ScenarioState nine = Run(R"(
prefs.int SelectedLevel 9
load 3
frames 2
call "GamePlayManager" GameManager.GameOver
frames 2
)");
    EXPECT_TRUE(nine.at("Canvas/GameOverDilog/SkipLevelButton")["active"]);
}
