// Scenario scripts: one command a line, `#` starts a comment. They drive a world the way a
// player would (load a scene, press buttons, wait) and dump its state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace runner {

class Recorder;

struct Word {
    std::string text;
    bool quoted = false;
};

// Splits a line into words; a double-quoted word keeps its spaces; `#` outside quotes ends
// the line. An unterminated quote is an error.
engine::Result<std::vector<Word>> SplitWords(const std::string& line);

class ScenarioRunner {
public:
    // The most frames one `frames` or `seconds` command runs (about 46 hours at 60 a second).
    static constexpr long kMaxFrames = 10'000'000;

    ScenarioRunner(engine::World& world, double frameTime) : mWorld(world), mFrameTime(frameTime) {}

    // Runs a whole script; the error names the file and line and stops the run there.
    engine::Result<void> RunFile(const std::string& path);
    engine::Result<void> RunText(const std::string& text, const std::string& source);
    engine::Result<void> RunLine(const std::vector<Word>& words);

    void Frames(long count);

    // Every line that runs from now on (and each frame) goes into the recorder.
    void SetRecorder(Recorder* recorder) { mRecorder = recorder; }
    // The first `lines` lines of the next file were already applied (a replay's head).
    void SkipLines(int lines) { mSkipLines = lines; }

private:
    engine::Result<void> RunCommand(const std::vector<Word>& words);
    engine::Result<void> Frame(const std::vector<Word>& words);
    engine::Result<void> Replay(const std::vector<Word>& words);
    void RunFrame(double seconds);
    engine::Result<void> Load(const std::vector<Word>& words);
    engine::Result<void> Call(const std::vector<Word>& words);
    engine::Result<void> Set(const std::vector<Word>& words);
    engine::Result<void> Destroy(const std::vector<Word>& words);
    engine::Result<void> Dump(const std::vector<Word>& words);

    engine::World& mWorld;
    double mFrameTime;
    Recorder* mRecorder = nullptr;
    int mSkipLines = 0;
    bool mAnyCommand = false;  // the file running has run a command
    bool mReplay = false;      // the file running is a recorded replay
};

// A recorded replay starts with its head (`replay`, then the seed, settings, screen, store and
// network it was recorded with), which belongs before the world is built, as the settings file
// does. For a replay, applies the head and gives the number of lines it took and the seed it
// set; for any other script, nothing is applied and no lines are taken.
struct ReplayHead {
    int lines = 0;
    bool seeded = false;
    uint64_t seed = 0;
};
engine::Result<ReplayHead> ApplyReplayHead(const std::string& text, const std::string& source);

}  // namespace runner
