#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogClock clock = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    LogLine line;
    line.level = level;
    line.text = std::string(text);
    if (state.clock) state.clock(line.frame, line.time, line.unscaledTime);
    if (state.echo) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(text.size()), text.data());
    }
    state.lines.push_back(std::move(line));
}

}  // namespace

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }
const std::vector<LogLine>& LogLines() { return State().lines; }
void SetLogEcho(bool echo) { State().echo = echo; }
void SetLogClock(LogClock clock) { State().clock = clock; }
void ClearLog() { State().lines.clear(); }

}  // namespace engine
