#include "app/runner/Headless.h"

#include <cstdio>

#include "app/runner/Recorder.h"
#include "app/runner/Scenario.h"
#include "app/runner/Session.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideData.h"
#include "engine/core/World.h"

namespace runner {

namespace {

int RunScenario(const Options& options) {
    engine::Result<std::string> text =
        engine::ReadDataFile(options.scenario, engine::kScenarioFileMaxBytes);
    // A replay's seed, settings, screen and store are the session's before its world is.
    engine::Result<ReplayHead> head =
        text ? ApplyReplayHead(text.value(), options.scenario)
             : engine::Result<ReplayHead>(engine::Error{text.error()});
    Recorder recorder;
    engine::Result<void> recording;
    if (head && !options.record.empty()) {
        recording = recorder.Begin(head->seeded ? head->seed : options.seed, options.record);
    }
    if (!head || !recording) {
        engine::FlushLog();
        std::fprintf(stderr, "error: %s\n", (head ? recording.error() : head.error()).c_str());
        return 1;
    }
    engine::World world;
    ScenarioRunner scenario(world, options.frameTime);
    scenario.SkipLines(head->lines);
    if (recorder.recording()) scenario.SetRecorder(&recorder);
    engine::Result<void> done = scenario.RunText(text.value(), options.scenario);
    if (!done) {
        engine::FlushLog();
        std::fprintf(stderr, "error: %s\n", done.error().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
    return RunHeadless(options, &RunScenario);
}

int RunHeadless(const Options& options, HeadlessPlay play) {
    // A headless run is a tool's run (a test, a benchmark, a bug report): it keeps the
    // player's saved progress out of it unless --store names a store.
    Options session = options;
    if (session.store.empty()) session.store = ":memory:";
    engine::Result<void> started = StartSession(session);
    if (!started) {
        engine::FlushLog();
        std::fprintf(stderr, "error: %s\n", started.error().c_str());
        return 2;
    }
    const int status = play(options);
    EndSession();
    return status;
}

}  // namespace runner
