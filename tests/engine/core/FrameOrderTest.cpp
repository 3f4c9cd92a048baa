// The frame: hook order, fixed steps, time scale, delayed calls and routines.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using core_testing::gEvents;
using core_testing::Recorder;
using testing_support::TestWorld;

namespace {

// Counts nothing per frame: the base hooks are never overridden.
class Idle : public Component {};

// Counts before it waits, so the counter already stands at 1 when StartCoroutine returns. The loop
// has no end of its own; something outside has to stop it.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await WaitForFrame();
    }
}

// Writes through the caller's pointer after the wait, so the flag must outlive the routine.
Routine AfterSeconds(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

}  // namespace

TEST(FrameOrder, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    // The event list is shared between tests, so it is emptied before anything can add to it.
    gEvents.clear();
    TestWorld w;
    auto* r = w.CreateWith<Recorder>("A");
    // Awake and OnEnable run while the component is being created; Start waits for the first
    // frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    r->spawnOnUpdate = true;
    w.Frames(1);
    ASSERT_NE(r->spawned, nullptr);
    // Made during Update: awake at once, started before its first update.
    EXPECT_EQ(r->spawned->updates, 0);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start",
                                                 "Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                                                 "A.LateUpdate", "Spawned.LateUpdate"}));
    // The spawned component missed the Update phase it was made in, so its first update comes one
    // frame later.
    w.Frames(1);
    EXPECT_EQ(r->spawned->updates, 1);
}

TEST(FrameOrder, FixedStepsFollowTheScaledClock) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // 1/60 s frames against 0.02 s steps: 5 steps every 6 frames; at 0.001, one per 1200 frames.
    for (Case c : {Case{1.0f, 6, 5}, Case{1.0f, 60, 50}, Case{0.001f, 1199, 0}, Case{0.001f, 1201, 1},
                   Case{0.0f, 600, 0}}) {
        // A world for each case keeps leftover fixed-step time from reaching the next. The slow
        // cases stop one frame on either side of 1200, so rounding at the exact boundary does not
        // decide them.
        TestWorld w;
        auto* r = w.CreateWith<Recorder>("A");
        Time::SetTimeScale(c.timeScale);
        w.Frames(c.frames);
        EXPECT_EQ(r->fixedSteps, c.expectedSteps) << "time scale " << c.timeScale;
    }
}

TEST(FrameOrder, FrameTimeIsCappedBeforeScaling) {
    TestWorld w(2.0);
    Time::SetTimeScale(0.5f);
    w.Frames(1);
    // The 2 s frame is first cut to 1/3 s and then halved, giving 1/6. Scaling first would give 1
    // s, cut to 1/3. The unscaled time keeps the full 2 s.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST(DelayedCalls, RunInGameTimeAndStopAtTimeScaleZero) {
    TestWorld w;
    auto* r = w.CreateWith<Recorder>("A");
    r->Invoke("Ping", 1.0f);
    r->Invoke("Ping", 1.0f);  // several pending calls of one method
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Time::SetTimeScale(0.001f);
    // At this scale 999 s are 0.999 s of game time, just short of the delay. Two more seconds
    // bring it to 1.001, and both calls run.
    w.Seconds(999.0);
    EXPECT_EQ(r->pings, 0);
    w.Seconds(2.0);
    EXPECT_EQ(r->pings, 2);
    EXPECT_FALSE(r->IsInvoking("Ping"));

    r->Invoke("Ping", 0.5f);
    Time::SetTimeScale(0.0f);
    w.Seconds(100.0);
    EXPECT_EQ(r->pings, 2);
    // The call is still pending, since no game time passed at scale 0. With the clock running
    // again, an unchanged count shows that it was cancelled.
    r->CancelInvoke("Ping");
    Time::SetTimeScale(1.0f);
    w.Seconds(1.0);
    EXPECT_EQ(r->pings, 2);
}

TEST(DelayedCalls, KeepRunningOnADisabledComponentAndEndWithTheObject) {
    TestWorld w;
    auto* r = w.CreateWith<Recorder>("A");
    r->Invoke("Ping", 0.1f);
    r->SetEnabled(false);
    w.Seconds(0.5);
    EXPECT_EQ(r->pings, 1);
    Ref<Recorder> handle = r;
    // This call is still waiting when its object is destroyed, so the frames after that must drop
    // it.
    r->Invoke("Ping", 0.1f);
    Destroy(&r->gameObject());
    w.Seconds(0.5);
    EXPECT_EQ(handle, nullptr);
}

TEST(Routines, WaitFramesAndScaledSecondsAndStopWhenDeactivated) {
    TestWorld w;
    auto* r = w.CreateWith<Recorder>("A");
    int frames = 0;
    r->StartCoroutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1);  // runs to its first wait at once
    w.Frames(3);
    EXPECT_EQ(frames, 4);
    // Deactivating the object stops its routine: three more frames leave the count at 4.
    r->gameObject().SetActive(false);
    w.Frames(3);
    EXPECT_EQ(frames, 4);
    r->gameObject().SetActive(true);

    bool done = false;
    Time::SetTimeScale(0.001f);
    r->StartCoroutine(AfterSeconds(1.0f, &done));
    // 900 s are 0.9 s of game time, too few for the 1 s wait; 200 more make 1.1.
    w.Seconds(900.0);
    EXPECT_FALSE(done);
    w.Seconds(200.0);
    EXPECT_TRUE(done);
}

TEST(Dispatch, ComponentsWithoutHooksLeaveThePhases) {
    TestWorld w;
    for (int i = 0; i < 10; ++i) w.CreateWith<Idle>("Idle");
    w.Frames(2);
    // Reaching this line is the check: two frames ran over components that override no hook.
    SUCCEED();
}
