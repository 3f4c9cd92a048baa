// The gameplay scene's track driven the way a player drives it, through the headless runner:
// obeying the signals and stopping in the parking zone wins (and the career run scenario
// obeys them); running a red signal into the other train, or into the road traffic, loses;
// stepping off and back on the train.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Random.h"
#include "tests/support/ScenarioFixture.h"

using testing_support::ScenarioFixture;
using testing_support::ScenarioState;

namespace {

class TrackScenario : public ScenarioFixture {
protected:
    TrackScenario() : ScenarioFixture("track") {}
};

std::string Level(int level) {
    return "prefs.clear\nprefs.int MODE 0\nprefs.int CurrentLevel " + std::to_string(level) +
           "\nprefs.int SelectedLevel " + std::to_string(level) + "\nload 3\n" +
           "click \"Canvas/MissionDilog/OkButton\"\n";
}

const char* kBrake = "click \"Canvas/GameplayPanel/ControllerButtons/BrakeButton\"\n";
const char* kFullThrottle = "slider \"Canvas/GameplayPanel/ControllerButtons/Throttle\" 1\n";
const std::string kCourse = "TrackEvents/Level1/";
const std::string kEngine = "Train/Engine/Body";

}  // namespace

TEST_F(TrackScenario, ObeyingTheSignalsAndStoppingInTheParkingZoneWinsTheLevel) {
    // This drive is about the track, not the fight: the boss throws once, then holds off and
    // stays where it stands (off the road crossing), so a train that nobody defends still reaches
    // the parking zone.
    const std::string holdOff =
        "set \"Levels/Level1/EnemyPlace1\" patrol.timeBetweenAttacks 100000\n"
        "set \"Levels/Level1/EnemyPlace1\" ShootingAiTut.timeBetweenAttacks 100000\n"
        "set \"Levels/Level1/EnemyPlace1\" ShootingAiTut.walkPointRange 0\n";
    // Level 1 at full throttle reaches its first station after about 18 s.
    ScenarioState station = Run(Level(1) + holdOff + "seconds 19\n");
    EXPECT_EQ(station.text("TrackEvents/Guide/Notice"), "Station Arrival!");
    EXPECT_TRUE(station.logged("PLAYER"));  // the tutorial zone saw the player in the cab
    EXPECT_FALSE(station.active("Canvas/t1"));
    EXPECT_TRUE(station.text("TrackEvents/Guide/Marker/Meter").ends_with("m"));

    // Passing the enemies' place raises the alert.
    ScenarioState alert = Run("seconds 6\n");
    EXPECT_TRUE(alert.active("Canvas/alert"));
    EXPECT_TRUE(alert.component(kCourse + "AlertZone", "ZoneTrigger")["Ispanel"]);

    // The signal zone: brake, wait for the other train and the green light.
    ScenarioState red = Run("seconds 2.6\n" + std::string(kBrake) + "seconds 1\n");
    EXPECT_EQ(red.text("TrackEvents/Guide/Notice"), "Apply Break!");
    EXPECT_TRUE(red.active(kCourse + "SignalCrossing/Signal1/RedLamp"));
    EXPECT_FALSE(red.active(kCourse + "SignalCrossing/Signal2/GreenLamp"));
    EXPECT_FLOAT_EQ(
        red.component(kCourse + "SignalCrossing/OtherTrain", "TrainManager")["Speed"].get<float>(),
        5.0f);
    ScenarioState green = Run("seconds 13\n");
    EXPECT_EQ(green.component("Train", "TrainManager")["Speed"], 0.0);
    EXPECT_LT(green.x(kEngine), 300.0f);  // stopped short of the crossing at 310
    EXPECT_TRUE(green.active(kCourse + "SignalCrossing/Signal1/GreenLamp"));
    EXPECT_FALSE(green.active("Canvas/GameOverDilog"));

    // The road crossing: the same again, then on to the parking zone.
    ScenarioState road =
        Run(std::string(kFullThrottle) + "seconds 19.8\n" + kBrake + "seconds 1\n");
    EXPECT_TRUE(road.active(kCourse + "RoadCrossing/Traffic"));
    EXPECT_TRUE(road.active(kCourse + "RoadCrossing/Signal2/RedLamp"));
    ScenarioState clear = Run("seconds 13\n");
    EXPECT_FALSE(clear.active("Canvas/GameOverDilog"));
    EXPECT_TRUE(clear.active(kCourse + "RoadCrossing/Signal2/GreenLamp"));

    ScenarioState parked =
        Run(std::string(kFullThrottle) + "seconds 34\n" + kBrake + "seconds 4\n");
    EXPECT_TRUE(parked.component(kCourse + "Parking/Zone", "CollisionController")["isParkFront"]);
    EXPECT_TRUE(parked.active("Canvas/WinDialoug"));
    EXPECT_EQ(parked.raw["prefs"]["TotalCoins"]["value"], 150);
    EXPECT_EQ(parked.raw["prefs"]["CurrentLevel"]["value"], 2);
    EXPECT_FALSE(parked.active("Canvas/GameOverDilog"));
}

TEST_F(TrackScenario, TheCareerRunScenarioObeysBothSignalsAndStopsInTheParkingZone) {
    // The README's career run, without its dump to stdout, from the runner's default seed and
    // from one where the undefended train outlasts the boss's throws.
    std::ifstream file(std::string(IRONWAY_SOURCE_DIR) + "/content/scenarios/career_run.scenario");
    ASSERT_TRUE(file);
    std::stringstream script;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("dump", 0) != 0) script << line << "\n";
    }
    for (uint64_t seed : {1, 2}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        ScenarioState end = Run("prefs.clear\n" + script.str());
        EXPECT_GT(end.x(kEngine), 460.0f);  // past the road crossing at 450
        EXPECT_TRUE(end.active(kCourse + "SignalCrossing/Signal1/GreenLamp"));
        EXPECT_TRUE(end.active(kCourse + "RoadCrossing/Signal2/GreenLamp"));
        // Neither the other train nor the traffic was met (that stops time outright).
        EXPECT_NE(end.raw["timeScale"], 0.0);
        if (seed == 1) {
            EXPECT_TRUE(end.logged("YES"));  // the boss, whom nobody fought, won
        } else {
            EXPECT_TRUE(end.active("Canvas/WinDialoug"));
            EXPECT_EQ(end.raw["prefs"]["CurrentLevel"]["value"], 2);
        }
    }
}

TEST_F(TrackScenario, RunningTheRedSignalIntoTheOtherTrainLosesAtOnce) {
    ScenarioState crashed = Run(Level(1) + "seconds 36\n");
    EXPECT_TRUE(crashed.active("Canvas/GameOverDilog"));
    EXPECT_EQ(crashed.raw["timeScale"], 0.0);
    EXPECT_NEAR(crashed.x(kEngine), 304.0f, 4.0f);  // met the other train on the crossing at 310
    EXPECT_FALSE(crashed.active("Canvas/WinDialoug"));
}

TEST_F(TrackScenario, RunningTheRedAtTheRoadCrossingMeetsTheTraffic) {
    ScenarioState crashed =
        Run(Level(1) + "seconds 27.6\n" + kBrake + "seconds 14\n" + kFullThrottle + "seconds 28\n");
    EXPECT_TRUE(crashed.active("Canvas/GameOverDilog"));
    EXPECT_EQ(crashed.raw["timeScale"], 0.0);
    EXPECT_NEAR(crashed.x(kEngine), 450.0f, 12.0f);  // the road crosses at 450
}

TEST_F(TrackScenario, SteppingOffAndBackOnTheTrain) {
    const std::string manager = "GamePlayManager";
    ScenarioState riding = Run(Level(3) + "seconds 1.5\n");
    EXPECT_TRUE(riding.has(kEngine + "/Cab/PlayerObj"));  // the player rides in the cab
    EXPECT_TRUE(riding.component(manager, "GameManager")["IsInTrain"]);
    EXPECT_TRUE(riding.active("Canvas/GameplayPanel/ControllerButtons"));
    EXPECT_FALSE(riding.active("Canvas/Pointer"));
    const float before = riding.at(kEngine + "/Cab/PlayerObj")["position"][0];
    ScenarioState later = Run("seconds 16\n");
    EXPECT_NEAR(later.x(kEngine + "/Cab/PlayerObj") - before, later.x(kEngine) - riding.x(kEngine),
                0.5f);  // rode along, over 100 m
    EXPECT_GT(later.x(kEngine) - riding.x(kEngine), 100.0f);

    ScenarioState off =
        Run(std::string(kBrake) + "seconds 4\n" +
            "click \"Canvas/GameplayPanel/ControllerButtons/OnFootButton\"\nframes 3\n");
    EXPECT_TRUE(off.has("PlayerObj"));  // a root of its own again, beside the cab
    EXPECT_FALSE(off.component(manager, "GameManager")["IsInTrain"]);
    EXPECT_FALSE(off.active("Canvas/GameplayPanel/ControllerButtons"));
    EXPECT_TRUE(off.active("Canvas/Pointer"));
    EXPECT_FALSE(off.at("Train/Engine/Body/Main Camera")["active"]);  // the player's own view
    EXPECT_TRUE(off.active("TrackEvents/Guide/DoorPrompt"));
    EXPECT_FALSE(off.component("PlayerObj", "Rigidbody")["isKinematic"]);

    ScenarioState back = Run("click \"Canvas/Pointer/OnFootControls/BoardButton\"\nframes 3\n");
    EXPECT_TRUE(back.has(kEngine + "/Cab/PlayerObj"));
    EXPECT_TRUE(back.active("Canvas/GameplayPanel/ControllerButtons"));
    EXPECT_FALSE(back.active("Canvas/Pointer"));
    EXPECT_TRUE(back.at("Train/Engine/Body/Main Camera")["active"]);

    ScenarioState walked =
        Run("click \"Canvas/GameplayPanel/ControllerButtons/OnFootButton\"\nframes 3\n"
            "key.down W\nseconds 1.2\nkey.up W\nframes 2\n");
    EXPECT_GT(walked.x("PlayerObj") - off.x("PlayerObj"), 5.0f);  // walks on along the train
    EXPECT_FALSE(walked.active("TrackEvents/Guide/DoorPrompt"));  // away from the door
    ScenarioState far = Run("click \"Canvas/Pointer/OnFootControls/BoardButton\"\nframes 3\n");
    EXPECT_TRUE(far.has("PlayerObj"));  // too far from the door to step in
    EXPECT_TRUE(far.active("Canvas/Pointer"));
}

TEST_F(TrackScenario, EveryCareerLevelHasItsCourse) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        ScenarioState s = Run(Level(level) + "frames 2\n");
        const std::string course = "TrackEvents/Level" + std::to_string(level) + "/";
        for (int other = 1; other <= 10; ++other) {
            EXPECT_EQ(s.at("TrackEvents/Level" + std::to_string(other))["active"], other == level);
        }
        for (const char* piece :
             {"Station1/Arrival", "Station2/Arrival", "SignalZone", "SignalCrossing/OtherTrain",
              "RoadZone", "RoadCrossing/Traffic", "Parking/Zone", "AlertZone", "Tutorial"}) {
            EXPECT_TRUE(s.has(course + piece)) << piece;
        }
        EXPECT_EQ(s.component(course + "Waypoint", "MissionWaypoint")["target"],
                  course + "Parking");
        EXPECT_FALSE(s.logged("LevelCourse: levels has no entry for level " +
                              std::to_string(level) + " (index " + std::to_string(level - 1) +
                              ", 10 entries)"));
    }
}
