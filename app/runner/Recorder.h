// Records a session as a replay: a scenario script holding everything that reached the game
// from outside (the seed, the settings, the store it started from, the screen, the network's
// reachability, every input event and each frame's time), so that the headless runner plays
// it back to the same state.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class World;
}
namespace touch {
struct InputEvent;
}

namespace runner {

struct Word;

class Recorder {
public:
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // Starts the replay: its head describes the session as it stands, before the world is
    // built. With a path the replay is also written there as it grows.
    engine::Result<void> Begin(uint64_t seed, const std::string& path);
    bool recording() const { return mRecording; }

    // A scenario line that ran (frames are recorded as they run, not as written).
    void Line(const std::vector<Word>& words);
    void Load(int buildIndex);
    // One event that reached the input layer.
    void Input(const touch::InputEvent& event);
    // Just before a frame: a changed screen size or reachability goes in first.
    void BeforeFrame();
    // The frame that just ran.
    void Frame(long number, double seconds);

    // The replay so far, whole.
    const std::string& text() const { return mText; }
    engine::Result<void> SaveTo(const std::string& path) const;
    // The pause menu's save: the first free ironway-replay-N.scenario in the replay folder.
    engine::Result<std::string> SaveNext() const;

    // The session's recorder, for the pause menu's "save replay" (null when none records).
    static Recorder* current();

private:
    void Write(const std::string& line);

    bool mRecording = false;
    std::string mText;
    std::ofstream mFile;
    std::string mPath;
    int mScreenWidth = 0, mScreenHeight = 0;
    std::string mNet;
    long mFramesSinceFlush = 0;
};

// A word as the scenario reader reads it back: quoted when it holds blanks, quotes, `#`,
// backslashes or nothing.
std::string QuoteWord(const std::string& text, bool forceQuotes = false);

}  // namespace runner
