// Recorded replays: a headless session recorded with --record plays back to the same state,
// every input event survives its line, and a damaged replay is refused with its line number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/Recorder.h"
#include "app/runner/Scenario.h"
#include "kits/touch/InputEvent.h"
#include "tests/app/SameState.h"
#include "tests/support/ScenarioFixture.h"
#include "tests/support/TestWorld.h"

using testing_support::ScenarioState;

namespace {

// The process id in the name keeps test processes running side by side from overwriting each
// other's files.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "/replay_" + std::to_string(getpid()) + "_" + name;
}

// A file that can't be opened reads as an empty string, so a missing replay shows up as a failed
// comparison in the caller.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the game as a separate process and returns its exit code, with its output thrown away. The
// arguments go to the shell unquoted, so a path holding a space would be split in two.
int Ironway(const std::string& arguments) {
    std::string command = std::string(IRONWAY_BINARY) + " " + arguments + " >/dev/null 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
}

// The start-up scene starts the ad service (the player has answered the consent question),
// then a level played from its mission dialog: driving keys and the pointer, a pause whose
// resume shows an interstitial, then the train destroyed (a death) and the game-over dialog.
const char* kPlayedLevel = R"(prefs.clear
prefs.int Privacy 1
prefs.int HSA 1
prefs.int MODE 0
prefs.int SelectedLevel 1
ads fill all
ads latency 0.2
ads length 0.5
load 0
seconds 3
load 3
frames 5
click "Canvas/MissionDilog/OkButton"
key.down W
mouse.move 700 300
frames 90
key.up W
click "Canvas/GameplayPanel/ControllerButtons/PauseButton"
frames 3
click "Canvas/GamePauseDilog/ResumeButton"
seconds 1.2
set "Train/Engine/Body" health.Health 0
seconds 5
)";

}  // namespace

// Plays the script once while recording, replays the recording in a second process, and compares
// the dumps that each run writes at its end.
TEST(Replay, ARecordedHeadlessRunReplaysToTheSameState) {
    const std::string script = TempPath("played.scenario"), replay = TempPath("played.replay");
    const std::string played = TempPath("played.json"), replayed = TempPath("replayed.json");
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game starts reading it.
    std::ofstream(script) << kPlayedLevel << "dump " << played << "\n";
    ASSERT_EQ(Ironway("--headless --seed 7 --scenario " + script + " --record " + replay), 0);

    // The replay carries its own seed: played back with another, it still arrives.
    const std::string recorded = ReadAll(replay);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: the head must come first, with the seed given on the command line.
    ASSERT_EQ(recorded.rfind("replay 1\nseed 7\n", 0), 0u) << recorded.substr(0, 200);
    // The step of 1/60 s is written with enough digits to read back as the same double. A shorter
    // form such as 0.016667 would make the replay's clock drift from the played one.
    EXPECT_NE(recorded.find("\nframe 1 0.016666666666666666\n"), std::string::npos);
    EXPECT_EQ(recorded.find("dump "), std::string::npos) << "a dump is not part of a replay";
    // Since the recording leaves dumps out, one is added at the end to make the replay write its
    // final state to a file of its own.
    std::ofstream(replay, std::ios::app) << "dump " << replayed << "\n";
    ASSERT_EQ(Ironway("--headless --seed 99 --scenario " + replay), 0);

    ScenarioState a = ScenarioState::Load(played), b = ScenarioState::Load(replayed);
    // These checks on the played run guard against an empty success: two runs that both missed the
    // death or the ad would still match each other.
    EXPECT_TRUE(a.active("Canvas/GameOverDilog")) << "the run was meant to end in a death";
    int impressions = 0;
    for (const auto& unit : a.raw["ads"]["units"]) impressions += unit.value("impressions", 0);
    EXPECT_GT(impressions, 0) << "the run was meant to show an ad";
    testing_support::ExpectSameState(a, b);
}

// Each event is written by the recorder as a line, read back by the scenario runner, and taken
// from the input queue to be compared with the original.
TEST(Replay, EveryInputEventSurvivesItsLine) {
    using T = touch::InputEvent::Type;
    auto event = [](T type, touch::InputSource source) {
        touch::InputEvent e;
        e.type = type;
        e.source = source;
        return e;
    };
    std::vector<touch::InputEvent> events;
    events.push_back(event(T::KeyDown, touch::kDesktopSource));
    events.back().key = touch::KeyCode::LeftShift;
    events.push_back(event(T::KeyUp, touch::kScenarioSource));
    events.back().key = touch::KeyCode::Mouse0;
    events.push_back(event(T::ButtonDown, touch::kDesktopSource));
    // The space and the quotes inside the name would break the line into wrong words unless they
    // are quoted and escaped on writing and undone on reading.
    events.back().name = "Fire 1 \"held\"";
    events.push_back(event(T::Axis, touch::kDesktopSource));
    events.back().name = "Mouse X";
    // About 0.1000001, which six significant digits would round to 0.1. A float needs up to nine
    // to come back unchanged.
    events.back().value = 0.1f + 1e-7f;
    events.push_back(event(T::MouseMove, touch::kDesktopSource));
    events.back().position = {639.5f, 1e-3f};
    events.back().delta = {-3.25f, 1.0f / 3.0f};
    events.push_back(event(T::MouseWheel, touch::kDesktopSource));
    events.back().value = -0.1f;
    events.push_back(event(T::TouchMove, touch::kTouchMouseSource));
    // The magnitude is 2^53 + 1, the first whole number a double can't hold. An id passed through
    // a double would come back ending in 992 instead of 993.
    events.back().id = -9007199254740993LL;
    events.back().position = {12.0f, 700.25f};
    events.push_back(event(T::TouchCancel, touch::kDesktopSource));
    events.push_back(event(T::ReleaseAll, touch::kDesktopSource));

    testing_support::TestWorld w;
    runner::Recorder recorder;
    ASSERT_TRUE(recorder.Begin(1, ""));
    for (const auto& e : events) recorder.Input(e);
    std::string inputs;
    std::istringstream lines(recorder.text());
    for (std::string line; std::getline(lines, line);) {
        // Keeps just the input lines, so the runner gets a plain scenario without the replay head,
        // which would otherwise bring its own rules about frames and line ends.
        if (line.rfind("input ", 0) == 0) inputs += line + "\n";
    }
    // The queue is static, so anything left in it would be counted among the events read back
    // below.
    touch::InputQueue::Clear();
    runner::ScenarioRunner runner(w.world(), 1.0 / 60.0);
    auto done = runner.RunText(inputs, "inputs.scenario");
    ASSERT_TRUE(done) << done.error() << "\n" << inputs;
    std::vector<touch::InputEvent> back = touch::InputQueue::Take();
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(back.size(), events.size()) << inputs;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto &a = events[i], &b = back[i];
        // Floats are compared with == on purpose: a replay must feed in the very same values, and
        // a tolerance would hide digits lost in the text.
        EXPECT_TRUE(a.type == b.type && a.source == b.source && a.key == b.key &&
                    a.name == b.name && a.value == b.value && a.id == b.id &&
                    a.position.x == b.position.x && a.position.y == b.position.y &&
                    a.delta.x == b.delta.x && a.delta.y == b.delta.y)
            << "event " << i << " came back different from: " << inputs;
    }
}

namespace {

class DamagedReplay : public ::testing::Test, testing_support::FixtureContent {
protected:
    // As the headless runner plays a file, in a world of its own: the replay's head first,
    // then the rest.
    engine::Result<void> Play(const std::string& text) {
        // The head is applied before the world is built, and an error in it, such as a wrong
        // version, ends the play here.
        auto head = runner::ApplyReplayHead(text, "run.replay");
        if (!head) return engine::Error{head.error()};
        testing_support::TestWorld w;
        runner::ScenarioRunner runner{w.world(), 1.0 / 60.0};
        runner.SkipLines(head->lines);
        return runner.RunText(text, "run.replay");
    }
};

}  // namespace

TEST_F(DamagedReplay, IsRefusedWithItsLineNumber) {
    struct Case {
        const char* replay;
        const char* error;
    };
    // Frames must follow one another by exactly one, so both a gap (1 then 3) and a repeat (1 then
    // 1) are refused. The line cut off at "frame 2 0.0" would still parse as a number, and only
    // its missing end of line gives the damage away.
    const Case cases[] = {
        {"replay 1\nseed 3\nload 0\nframe 1 0.02\nwarp 9\nframe 2 0.02\n",
         "run.replay:5: unknown command \"warp\""},
        {"replay 1\nload 0\nframe 1 0.02\nframe 3 0.02\n",
         "run.replay:4: frame 3 is out of order: the world's next frame is 2"},
        {"replay 1\nload 0\nframe 1 0.02\nframe 1 0.02\n",
         "run.replay:4: frame 1 is out of order: the world's next frame is 2"},
        {"replay 1\nload 0\nframe 1 0.02\nframe 2 0.0",
         "run.replay:4: the line is cut short (no end of line): the replay was not written to its "
         "end"},
        {"replay 1\nload 0\nframe 1 0.02\ninput KeyDown desktop\n",
         "run.replay:4: input KeyDown: expected 1 value(s) after the source, got 0"},
        {"replay 1\nload 0\ninput MouseMove desktop 1 2 3\n",
         "run.replay:3: input MouseMove: expected 4 value(s) after the source, got 3"},
        {"replay 1\nload 0\nframe 1\n", "run.replay:3: usage: frame N SECONDS"},
        {"replay 1\nseed 1\nsetting no.such 3\nload 0\n",
         "run.replay:3: setting: no setting \"no.such\""},
        {"replay 2\nload 0\n",
         "run.replay:1: replay: expected \"replay 1\" (this game reads replays of version 1)"},
        {"load 0\nreplay 1\n",
         "run.replay:2: replay: only the first command of a file says it is a replay"},
    };
    for (const Case& c : cases) {
        auto done = Play(c.replay);
        // Stops at the first replay that is wrongly accepted, since a successful result has no
        // error to read on the next line.
        ASSERT_FALSE(done) << c.replay;
        EXPECT_EQ(done.error(), c.error);
    }
    // A scenario that is not a replay may end without an end of line, as ever.
    EXPECT_TRUE(Play("load 0\nframes 1"));
}

// Saves from the pause dialog during a recorded run, replays the saved file in another process,
// then repeats the script without recording to see the refusal.
TEST(Replay, ThePauseMenuSavesTheRunSoFarAndTheSavedFileReplays) {
    const std::string folder = TempPath("saved");
    // The saved file is expected to carry number 1, so the folder has to start out empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string settings = TempPath("settings.json");
    std::ofstream(settings) << "{\"replay\": {\"folder\": \"" << folder << "\"}}";
    const std::string script = TempPath("pause.scenario"), played = TempPath("pause.json");
    const std::string button = "Canvas/GamePauseDilog/ReplaySaveButton";
    // The dump comes one frame after the save button is clicked, so it holds the label's answer to
    // that click.
    std::ofstream(script) << "prefs.clear\nprefs.int MODE 0\nprefs.int SelectedLevel 1\nload 3\n"
                             "frames 5\nclick \"Canvas/MissionDilog/OkButton\"\nframes 30\n"
                             "click \"Canvas/GameplayPanel/ControllerButtons/PauseButton\"\n"
                             "frames 2\nclick \""
                          << button << "\"\nframes 1\ndump " << played << "\n";
    ASSERT_EQ(Ironway("--headless --settings " + settings + " --scenario " + script + " --record " +
                      TempPath("pause.replay")),
              0);
    ScenarioState a = ScenarioState::Load(played);
    EXPECT_TRUE(a.active(button));
    const std::string saved = folder + "/ironway-replay-1.scenario";
    EXPECT_EQ(a.text(button + "/Label"), "replay saved as " + saved);
    ASSERT_TRUE(std::filesystem::exists(saved));

    // The saved run ends where the player saved it: at the pause, before the click.
    const std::string replayed = TempPath("pause_replayed.json");
    // The saved file is itself a scenario that can be run, and a dump line at its end is enough to
    // capture where it stops.
    std::ofstream(saved, std::ios::app) << "dump " << replayed << "\n";
    ASSERT_EQ(Ironway("--headless --scenario " + saved), 0);
    ScenarioState b = ScenarioState::Load(replayed);
    EXPECT_TRUE(b.active("Canvas/GamePauseDilog"));
    // The played run goes one frame past the click before its dump, while the saved run stops
    // before it. If the played dump is at frame 38, the replayed one must be at 37.
    EXPECT_EQ(b.raw["frame"], a.raw["frame"].get<int>() - 1);

    // Without a recording there is nothing to save, and the label says so.
    ASSERT_EQ(Ironway("--headless --scenario " + script), 0);
    // The second run writes its dump over the first one at the same path, which is fine because
    // the first was already loaded into memory.
    EXPECT_EQ(ScenarioState::Load(played).text(button + "/Label"),
              "no replay: this run is not being recorded");
}
