// The desktop client in a real window on a virtual display, played with real pointer and key
// events (xdotool): each driving control, the pause dialog, the level buttons and the on-foot
// pad answer, a lock keeps its level, a key remapped in the settings works after a restart and
// the window size chosen there applies. Where each control sits comes from laying out the
// same scene headless at the window's size; what happened comes from the client's dump when
// the window closes. Runs under xvfb-run; skips without a display or xdotool (and the focus
// case without xclock, its other window).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "kits/touch/PlayContext.h"
#include "tests/app/SameState.h"
#include "tests/support/ScenarioFixture.h"
#include "tests/support/TestWorld.h"

using nlohmann::json;
using testing_support::ScenarioState;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

int Shell(const std::string& command) {
    return WEXITSTATUS(std::system(command.c_str()));
}

std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class ClientWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        if (Shell("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        engine::SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
        engine::SetLogEcho(false);
    }
    void TearDown() override {
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        engine::SetLogEcho(true);
        touch::PlayContext::Reset();
    }

    // Lays the scenario's screen out headless at the window's size and notes where each
    // path's middle is, in window coordinates (origin top-left, y down).
    void Layout(const std::string& setup, const std::vector<std::string>& paths) {
        engine::Screen::SetResolution(kWidth, kHeight);
        testing_support::TestWorld w;
        runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
        auto done = runner.RunText(setup, "layout.scenario");
        ASSERT_TRUE(done) << done.error();
        for (const std::string& path : paths) {
            engine::GameObject* o = w.world().FindByPath(path);
            ASSERT_NE(o, nullptr) << path;
            engine::Vector2 c = engine::RectTransform::FrameOf(*o).ToPixels().center();
            mAt[path] = {static_cast<int>(std::lround(c.x)),
                         static_cast<int>(std::lround(kHeight - c.y))};
        }
        if (engine::GameObject* body = w.world().FindByPath("PlayerObj"))
            mBodyStart = body->transform().position();
        engine::Screen::Reset();
    }

    // Starts the client on the scenario and waits for its window, which shows only once the
    // scenario has run (the gameplay scene takes seconds to load in a debug build).
    void Launch(const std::string& setup, const std::string& store = ":memory:") {
        mScenario = ::testing::TempDir() + "/window_" + Name() + ".scenario";
        mDump = testing_support::DumpPath("window");
        std::ofstream(mScenario) << setup;
        std::remove(mDump.c_str());
        mPid = fork();
        if (mPid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            if (!mRecord.empty()) {
                execl(IRONWAY_BINARY, IRONWAY_BINARY, "--store", store.c_str(), "--scenario",
                      mScenario.c_str(), "--dump-on-exit", mDump.c_str(), "--record",
                      mRecord.c_str(), static_cast<char*>(nullptr));
            }
            execl(IRONWAY_BINARY, IRONWAY_BINARY, "--store", store.c_str(), "--scenario",
                  mScenario.c_str(), "--dump-on-exit", mDump.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        mWindow = Output(fmt::format(
            "timeout 60 xdotool search --sync --onlyvisible --pid {} --name Ironway | head -1",
            mPid));
        ASSERT_FALSE(mWindow.empty()) << "the client's window did not appear";
        Sleep(1.0);  // the first frames draw
    }

    void Click(const std::string& path) {
        auto [x, y] = mAt.at(path);
        Xdo(fmt::format("mousemove --window {} {} {} click 1", mWindow, x, y));
        Sleep(0.25);
    }
    void Drag(const std::string& path, int fromDy, int toDy) {
        auto [x, y] = mAt.at(path);
        Xdo(fmt::format("mousemove --window {} {} {} mousedown 1", mWindow, x, y + fromDy));
        for (int step = 1; step <= 5; ++step) {
            Sleep(0.05);
            Xdo(fmt::format("mousemove --window {} {} {}", mWindow, x,
                            y + fromDy + (toDy - fromDy) * step / 5));
        }
        Xdo("mouseup 1");
        Sleep(0.25);
    }
    void Key(const std::string& key) {
        Xdo(fmt::format("key --window {} {}", mWindow, key));
        Sleep(0.25);
    }
    void Hold(const std::string& key, double seconds) {
        Xdo(fmt::format("keydown --window {} {}", mWindow, key));
        Sleep(seconds);
        Xdo(fmt::format("keyup --window {} {}", mWindow, key));
        Sleep(0.25);
    }
    void Xdo(const std::string& args) { ASSERT_EQ(Shell("xdotool " + args), 0) << args; }

    // Closes the window the way a quit does and reads what the client left.
    ScenarioState Close() {
        Sleep(0.3);
        kill(mPid, SIGTERM);
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the client did not end cleanly";
        return ScenarioState::Load(mDump);
    }

    static std::string Name() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    std::map<std::string, std::pair<int, int>> mAt;
    engine::Vector3 mBodyStart{0.0f};
    pid_t mPid = -1;
    std::string mWindow, mScenario, mDump;
    std::string mRecord;  // --record FILE when set
};

const char* kDriving = R"(prefs.clear
prefs.int MODE 0
prefs.int SelectedLevel 1
load 3
frames 5
click "Canvas/MissionDilog/OkButton"
frames 2
)";

const std::string kPanel = "Canvas/GameplayPanel/ControllerButtons/";

}  // namespace

TEST_F(ClientWindowTest, TheDrivingPanelAnswersTheMouse) {
    Layout(kDriving, {kPanel + "LightButton", kPanel + "CameraButton", kPanel + "ForwardButton",
                      kPanel + "Throttle"});
    Launch(kDriving);
    Click(kPanel + "LightButton");
    Click(kPanel + "CameraButton");
    Click(kPanel + "ForwardButton");  // now backward, throttle closed
    Drag(kPanel + "Throttle", 140, -140);
    ScenarioState d = Close();
    EXPECT_FALSE(d.active("Train/Engine/Body/HeadLight"));
    EXPECT_EQ(d.field("GamePlayManager", "GameManager", "cameraNumber"), 2);
    EXPECT_EQ(d.field("GamePlayManager", "GameManager", "IsForward"), false);
    EXPECT_TRUE(d.active(kPanel + "BackwardButton"));
    EXPECT_GT(d.field(kPanel + "Throttle", "Slider", "value").get<float>(), 0.8f);
    EXPECT_LT(d.field("GamePlayManager", "GameManager", "TrainSpeed").get<float>(), 0.0f);
}

TEST_F(ClientWindowTest, BrakeAndTheDrivingKeysAnswer) {
    Layout(kDriving, {kPanel + "BrakeButton"});
    Launch(kDriving);
    Click(kPanel + "BrakeButton");
    Key("f");  // the headlight
    Key("c");  // the camera
    ScenarioState d = Close();
    EXPECT_EQ(d.field(kPanel + "Throttle", "Slider", "value").get<float>(), 0.0f);
    EXPECT_FALSE(d.active("Train/Engine/Body/HeadLight"));
    EXPECT_EQ(d.field("GamePlayManager", "GameManager", "cameraNumber"), 2);
}

TEST_F(ClientWindowTest, ThePauseDialogAnswersAndLeavingAsksFirst) {
    Layout(kDriving, {kPanel + "PauseButton"});
    const std::string paused =
        std::string(kDriving) + "click \"" + kPanel + "PauseButton\"\nframes 2\n";
    Layout(paused, {"Canvas/GamePauseDilog/MainMenuButton", "Canvas/GamePauseDilog/ResumeButton"});
    Launch(kDriving);
    Click(kPanel + "PauseButton");
    Click("Canvas/GamePauseDilog/ResumeButton");
    // Escape pauses again and the click follows at once, faster than a frame: it lands on the
    // dialog the key brought up.
    auto [x, y] = mAt.at("Canvas/GamePauseDilog/MainMenuButton");
    Xdo(fmt::format("key --window {0} Escape mousemove --window {0} {1} {2} click 1", mWindow, x,
                    y));
    Sleep(0.25);
    ScenarioState d = Close();
    EXPECT_TRUE(d.active("Canvas/GamePauseDilog"));
    EXPECT_TRUE(d.active("Canvas/GamePauseDilog/LeaveQuestion"));
    EXPECT_EQ(d.raw["scene"]["index"], 3);
    EXPECT_FLOAT_EQ(d.raw["timeScale"].get<float>(), 0.001f);
}

TEST_F(ClientWindowTest, OnFootThePadComesUpTheKeysWalkAndEscapePauses) {
    Layout(kDriving, {kPanel + "OnFootButton"});
    Launch(kDriving);
    Click(kPanel + "OnFootButton");
    Hold("w", 1.5);
    Key("Escape");
    ScenarioState d = Close();
    EXPECT_TRUE(d.active("Canvas/Pointer"));
    EXPECT_FALSE(d.active("Canvas/GameplayPanel/ControllerButtons"));
    EXPECT_TRUE(d.active("Canvas/GamePauseDilog"));
    const json& at = d.objects.at("PlayerObj")["position"];
    float walked = std::hypot(at[0].get<float>() - mBodyStart.x, at[2].get<float>() - mBodyStart.z);
    EXPECT_GT(walked, 1.0f) << "W on foot did not walk";
}

TEST_F(ClientWindowTest, LosingTheWindowsFocusPausesTheRun) {
    if (Shell("command -v xclock >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xclock (x11-apps) is not installed";
    Launch(kDriving);
    Xdo("windowfocus --sync " + mWindow);
    Sleep(0.3);
    // Another window takes the focus, as a player switching away would.
    pid_t other = fork();
    if (other == 0) {
        freopen("/dev/null", "w", stderr);
        execlp("xclock", "xclock", "-geometry", "100x100+0+0", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string clock =
        Output("timeout 10 xdotool search --sync --onlyvisible --class xclock | head -1");
    if (!clock.empty()) Xdo("windowfocus --sync " + clock);
    Sleep(0.8);
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    ASSERT_FALSE(clock.empty()) << "the other window did not appear";
    ScenarioState d = Close();
    EXPECT_TRUE(d.active("Canvas/GamePauseDilog"));
    EXPECT_FLOAT_EQ(d.raw["timeScale"].get<float>(), 0.001f);
}

TEST_F(ClientWindowTest, LevelButtonsAnswerAndALockKeepsItsLevel) {
    const char* levels = "prefs.clear\nprefs.int CurrentLevel 2\nload 2\nframes 3\n";
    Layout(levels, {"Canvas/Pages/Page0/Level2", "Canvas/Pages/Page0/Level3/Lock"});
    Launch(levels);
    Click("Canvas/Pages/Page0/Level2");
    Click("Canvas/Pages/Page0/Level3/Lock");
    ScenarioState d = Close();
    EXPECT_EQ(d.pref("SelectedLevel"), 2);
    EXPECT_TRUE(d.active("Canvas/Pages/Page0/Level2/Highlight"));
}

TEST_F(ClientWindowTest, JumpRemappedInTheMenuJumpsOnTheNewKeyAfterARestart) {
    const std::string store = ::testing::TempDir() + "/window_keys_" + std::to_string(getpid());
    std::remove(store.c_str());
    const char* keys = R"(load "1- MainMenuLive"
frames 2
click "Canvas/Settings"
frames 1
click "Canvas/SettingPanel/AudioAndControls/Keys"
frames 1
)";
    const std::string row = "Canvas/KeyBindings/OnFootColumn/Jump";
    Layout(keys, {row, "Canvas/KeyBindings/Back"});
    Launch(keys, store);
    Click(row);
    Key("j");
    Click("Canvas/KeyBindings/Back");
    ScenarioState menu = Close();
    EXPECT_EQ(menu.raw["prefs"]["Options.Keys.Jump"]["value"], "J");

    const char* course = "load \"Movement Course\"\nseconds 0.5\n";
    Launch(course, store);
    Xdo("windowfocus --sync " + mWindow);
    Hold("space", 0.3);
    Sleep(0.5);
    Xdo(fmt::format("keydown --window {} j", mWindow));
    Sleep(0.25);
    ScenarioState jumped = Close();
    Xdo("keyup j");
    EXPECT_GT(jumped.objects.at("PlayerObj")["position"][1].get<float>(), 1.5f)
        << "J, now jump, lifts the player off the floor";
    std::remove(store.c_str());
    std::remove((store + ".lock").c_str());
}

TEST_F(ClientWindowTest, TheWindowSizeChosenInTheSettingsAppliesAtOnceAndAtTheNextStart) {
    const std::string store = ::testing::TempDir() + "/window_display_" + std::to_string(getpid());
    std::remove(store.c_str());
    const auto size = [&] {
        return Output("xdotool getwindowgeometry --shell " + mWindow +
                      " | grep -E '^(WIDTH|HEIGHT)=' | tr '\\n' ' '");
    };
    const char* settings = R"(load "1- MainMenuLive"
frames 2
click "Canvas/Settings"
frames 1
)";
    const std::string previous = "Canvas/SettingPanel/AudioAndControls/Resolution/Value/Previous";
    Layout(settings, {previous});
    Launch(settings, store);
    EXPECT_EQ(size(), "WIDTH=1280 HEIGHT=720");
    Click(previous);
    Sleep(0.3);
    EXPECT_EQ(size(), "WIDTH=1024 HEIGHT=576") << "applied at once";
    Close();

    Launch("load \"1- MainMenuLive\"\nframes 2\n", store);
    EXPECT_EQ(size(), "WIDTH=1024 HEIGHT=576") << "applied at the start";
    Close();
    std::remove(store.c_str());
    std::remove((store + ".lock").c_str());
}

// A session played in the real window, recorded, then replayed headless: the two dumps hold
// the same state. Its scripted start ends in a death (the game-over dialog); in the window the
// pointer restarts the level (an interstitial and a scene load) and the keys drive.
TEST_F(ClientWindowTest, ARecordedSessionReplaysHeadlessToTheSameState) {
    // The start-up scene starts the ad service (consent answered), then the level.
    const std::string setup =
        std::string(
            "prefs.int Privacy 1\nprefs.int HSA 1\nads fill all\nads latency 0.2\n"
            "ads length 0.4\nload 0\nseconds 3\n") +
        kDriving + "set \"Train/Engine/Body\" health.Health 0\nseconds 5\n";
    Layout(kDriving, {"Canvas/MissionDilog/OkButton", kPanel + "LightButton"});
    Layout(setup, {"Canvas/GameOverDilog/RestartButton"});
    mRecord = ::testing::TempDir() + "/window_" + Name() + ".replay";
    Launch(setup);
    Click("Canvas/GameOverDilog/RestartButton");
    Sleep(8.0);  // the level loads again (seconds in a debug build) and the ad runs its length
    Click("Canvas/MissionDilog/OkButton");
    Click(kPanel + "LightButton");
    Hold("w", 1.0);
    ScenarioState played = Close();
    int impressions = 0;
    for (const auto& unit : played.raw["ads"]["units"]) impressions += unit.value("impressions", 0);
    EXPECT_GT(impressions, 0) << "the restart was meant to show an interstitial";
    EXPECT_FALSE(played.active("Canvas/GameOverDilog")) << "the restart did not happen";

    std::ifstream recorded(mRecord);
    int inputs = 0;
    for (std::string line; std::getline(recorded, line);) inputs += line.rfind("input ", 0) == 0;
    EXPECT_GT(inputs, 4) << "the window's clicks and keys were not recorded";

    const std::string replayed = testing_support::DumpPath("window_replayed");
    std::ofstream(mRecord, std::ios::app) << "dump " << replayed << "\n";
    ASSERT_EQ(
        Shell(fmt::format("{} --headless --scenario {} >/dev/null 2>&1", IRONWAY_BINARY, mRecord)),
        0);
    testing_support::ExpectSameState(played, ScenarioState::Load(replayed));
}

// On foot the pad's FIRE and R buttons lie under the pause dialog: the dialog is drawn over
// them and keeps their clicks, so the paused player neither fires nor reloads.
TEST_F(ClientWindowTest, OnFootThePauseDialogKeepsTheClicksOfThePadUnderIt) {
    const std::string paused = std::string(kDriving) + "click \"" + kPanel +
                               "OnFootButton\"\nframes 3\nkey.tap Escape\nframes 3\n";
    Layout(paused, {"Canvas/Pointer/FpsHud/FireButton", "Canvas/Pointer/FpsHud/ReloadButton"});
    Launch(kDriving);
    // Off the train by key: a mouse click on ON FOOT can itself come through as a shot.
    Key("e");
    Key("Escape");
    Click("Canvas/Pointer/FpsHud/FireButton");
    Click("Canvas/Pointer/FpsHud/FireButton");
    Click("Canvas/Pointer/FpsHud/ReloadButton");
    ScenarioState d = Close();
    EXPECT_TRUE(d.active("Canvas/GamePauseDilog"));
    EXPECT_EQ(d.field("Canvas/Pointer/FpsHud/AmmoText", "Text", "text"), "30 / 90")
        << "a click on the dialog fired the weapon under it";
}

// Escape on the win dialog takes its way back that shows no ad: the main menu.
TEST_F(ClientWindowTest, EscapeOnTheWinDialogGoesToTheMainMenu) {
    Launch(std::string(kDriving) + "call \"GamePlayManager\" GameManager.GameWin\nframes 2\n");
    Key("Escape");
    Sleep(3.0);  // the main menu loads
    ScenarioState d = Close();
    EXPECT_EQ(d.raw["scene"]["index"], 1);
    EXPECT_EQ(d.raw["prefs"]["TotalCoins"]["value"], 150);  // level 1 paid, nothing spent
}
