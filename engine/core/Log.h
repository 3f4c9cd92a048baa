// The diagnostic log: every line is kept for tests and dumps and echoed to stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Every line written since the process started.
const std::vector<LogLine>& LogLines();
// Echo to stderr can be silenced (benchmarks, noisy tests); lines are still kept.
void SetLogEcho(bool echo);
// Where the frame counter and clocks of new lines come from; set by the world that runs.
using LogClock = void (*)(long& frame, double& time, double& unscaledTime);
void SetLogClock(LogClock clock);
// Forgets the kept lines (tests that start a fresh world).
void ClearLog();

}  // namespace engine
