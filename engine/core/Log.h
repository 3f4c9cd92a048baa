// The diagnostic log: lines are kept for tests and dumps and echoed to stderr. Every line is
// kept unless a bound is set; then the oldest lines go first. The echo is buffered (a busy
// run writes a line a step): an error line goes out at once with everything before it, the
// rest when the buffer fills, a quarter of a second after it began, or at exit.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    long frame = 0;
    double time = 0.0;
    double unscaledTime = 0.0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Writes an informational line (the game's fixed texts go here).
void Log(std::string_view text);
// Writes an error line.
void LogError(std::string_view text);

// The kept lines, oldest first: every line since the process started, or with a bound the
// latest ones.
const std::deque<LogLine>& LogLines();
// How many lines may be kept; 0 (the default) keeps every line. Lowering it drops the oldest
// lines at once.
void SetLogLineLimit(size_t limit);
size_t LogLineLimit();
// Lines dropped because of the bound since the process started.
size_t LogLinesDropped();
// Echo to stderr can be silenced (benchmarks, noisy tests); lines are still kept.
void SetLogEcho(bool echo);
// Writes out the echo held back so far: before writing to stderr by other means.
void FlushLog();
// The world's frame has ended: the held-back echo goes out if it has waited long enough.
void LogFrameEnded();
// Where the frame counter and clocks of new lines come from; set by the world that runs.
using LogClock = void (*)(long& frame, double& time, double& unscaledTime);
void SetLogClock(LogClock clock);
// Forgets the kept lines (tests that start a fresh world).
void ClearLog();

}  // namespace engine
