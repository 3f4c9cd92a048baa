// Scenario scripts: one command a line, `#` starts a comment. They drive a world the way a
// player would (load a scene, press buttons, wait) and dump its state.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace runner {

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

private:
    engine::Result<void> Load(const std::vector<Word>& words);
    engine::Result<void> Call(const std::vector<Word>& words);
    engine::Result<void> Set(const std::vector<Word>& words);
    engine::Result<void> Destroy(const std::vector<Word>& words);
    engine::Result<void> Dump(const std::vector<Word>& words);

    engine::World& mWorld;
    double mFrameTime;
};

}  // namespace runner
