#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/OutsideData.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// Enough for a few thousand typical lines per write.
constexpr size_t kEchoBufferBytes = 64 * 1024;
constexpr auto kEchoHoldLimit = std::chrono::milliseconds(250);

struct LogState {
    std::deque<LogLine> lines;
    size_t limit = 0;
    size_t dropped = 0;
    bool echo = true;
    LogClock clock = nullptr;
    std::string pending;  // echo not yet written
    Clock::time_point pendingSince;
    bool flushAtExit = false;
};

LogState& State() {
    // Never destroyed: lines logged by other objects' destructors at exit still find it.
    static LogState* state = new LogState;
    return *state;
}

void FlushEcho(LogState& state) {
    if (state.pending.empty()) return;
    std::fwrite(state.pending.data(), 1, state.pending.size(), stderr);
    std::fflush(stderr);
    state.pending.clear();
}

void Echo(LogState& state, LogLevel level, std::string_view text) {
    if (!state.flushAtExit) {
        state.flushAtExit = true;
        std::atexit([] { FlushEcho(State()); });
    }
    if (state.pending.empty()) state.pendingSince = Clock::now();
    if (level == LogLevel::Error) state.pending += "error: ";
    // As a C-string echo would: a line stops at a zero byte on the terminal.
    state.pending += text.substr(0, text.find('\0'));
    state.pending += '\n';
    if (level == LogLevel::Error || state.pending.size() >= kEchoBufferBytes) FlushEcho(state);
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
    if (state.echo) Echo(state, level, line.text);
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
void SetLogEcho(bool echo) {
    FlushEcho(State());
    State().echo = echo;
}
void FlushLog() { FlushEcho(State()); }
void LogFrameEnded() {
    LogState& state = State();
    if (!state.pending.empty() && Clock::now() - state.pendingSince >= kEchoHoldLimit) {
        FlushEcho(state);
    }
}
void SetLogClock(LogClock clock) { State().clock = clock; }
void ClearLog() { State().lines.clear(); }

}  // namespace engine
