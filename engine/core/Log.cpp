#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/OutsideData.h"

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> lines;
    size_t limit = 0;
    size_t dropped = 0;
    bool echo = true;
    LogClock clock = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

void Trim(LogState& state) {
    while (state.limit > 0 && state.lines.size() > state.limit) {
        state.lines.pop_front();
        ++state.dropped;
    }
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    LogLine line;
    line.level = level;
    // Lines quote what came from outside (keys, file names); a dump must still be writable.
    line.text = IsValidUtf8(text) ? std::string(text) : ReplaceInvalidUtf8(text);
    if (state.clock) state.clock(line.frame, line.time, line.unscaledTime);
    if (state.echo) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(line.text.size()), line.text.data());
    }
    state.lines.push_back(std::move(line));
    Trim(state);
}

}  // namespace

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }
const std::deque<LogLine>& LogLines() { return State().lines; }
void SetLogLineLimit(size_t limit) {
    State().limit = limit;
    Trim(State());
}
size_t LogLineLimit() { return State().limit; }
size_t LogLinesDropped() { return State().dropped; }
void SetLogEcho(bool echo) { State().echo = echo; }
void SetLogClock(LogClock clock) { State().clock = clock; }
void ClearLog() { State().lines.clear(); }

}  // namespace engine
