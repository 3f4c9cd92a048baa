// Routines: C++20 coroutines that a component starts and that wait for frames, time or a
// condition. They stop with their object (deactivated or destroyed) or when stopped by id.
//
//   Routine Blink() {
//       while (true) { light->SetEnabled(!light->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

using RoutineId = uint64_t;

class RoutineScheduler;
class Routine;


class Routine {
public:
    struct promise_type {
        // Declared so the promise is no aggregate: a routine's own arguments would otherwise
        // initialise its fields (a routine taking a float and a pointer filled slot and flag).
        promise_type() noexcept = default;
        // Small on purpose: thousands of routines' frames should stay in the cache.
        uint32_t slot = 0;     // the routine's place in its scheduler
        bool stopped = false;  // the scheduler frees a stopped routine when it next meets it
        // It sits in the scheduler's list of routines resumed every frame; waiting for
        // another frame then leaves it there and costs nothing.
        bool inFrameList = false;
        static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            FreeRoutineFrame(frame, size);
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : mHandle(handle) {}
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }
    Handle Release() { return std::exchange(mHandle, {}); }

private:
    Handle mHandle;
};

// How the scheduler parks a routine; the awaitables below call these.
void ParkFrame(Routine::Handle handle);
void ParkSeconds(Routine::Handle handle, double seconds, bool realtime);
void ParkEndOfFrame(Routine::Handle handle);
void ParkUntil(Routine::Handle handle, std::function<bool()> condition);

// Resumes on the next frame, after Update.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        if (!h.promise().inFrameList) ParkFrame(h);
    }
    void await_resume() const noexcept {}
};
// Resumes after this many seconds of scaled game time.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { ParkSeconds(h, seconds, false); }
    void await_resume() const noexcept {}
};
// Resumes after this many real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { ParkSeconds(h, seconds, true); }
    void await_resume() const noexcept {}
};
// Resumes at the end of this frame, after LateUpdate.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { ParkEndOfFrame(h); }
    void await_resume() const noexcept {}
};
// Resumes on the first frame (after Update) at which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { ParkUntil(h, std::move(condition)); }
    void await_resume() const noexcept {}
};

}  // namespace engine
