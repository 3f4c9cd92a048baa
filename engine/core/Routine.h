// Routines: C++20 coroutines that a component starts and that wait for frames, time or a
// condition. They stop with their object (deactivated or destroyed) or when stopped by id.
//
//   Routine Blink() {
//       while (true) { light->SetEnabled(!light->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

class Routine {
public:
    struct promise_type {
        RoutineId id = 0;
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

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until };

// Parks the running routine; implemented by the world's routine scheduler.
void ParkRoutine(RoutineId id, WaitKind kind, double seconds, std::function<bool()> condition);

namespace detail {
struct RoutineAwait {
    explicit RoutineAwait(WaitKind k, double s = 0.0, std::function<bool()> c = {})
        : kind(k), seconds(s), condition(std::move(c)) {}
    WaitKind kind;
    double seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        ParkRoutine(handle.promise().id, kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame, after Update.
struct WaitForFrame : detail::RoutineAwait {
    WaitForFrame() : RoutineAwait{WaitKind::NextFrame} {}
};
// Resumes after this many seconds of scaled game time.
struct WaitForSeconds : detail::RoutineAwait {
    explicit WaitForSeconds(float s) : RoutineAwait{WaitKind::Seconds, s} {}
};
// Resumes after this many real seconds, whatever the time scale.
struct WaitForSecondsRealtime : detail::RoutineAwait {
    explicit WaitForSecondsRealtime(float s) : RoutineAwait{WaitKind::SecondsRealtime, s} {}
};
// Resumes at the end of this frame, after LateUpdate.
struct WaitForEndOfFrame : detail::RoutineAwait {
    WaitForEndOfFrame() : RoutineAwait{WaitKind::EndOfFrame} {}
};
// Resumes on the first frame (after Update) at which the condition holds.
struct WaitUntil : detail::RoutineAwait {
    explicit WaitUntil(std::function<bool()> c) : RoutineAwait{WaitKind::Until, 0.0, std::move(c)} {}
};

}  // namespace engine
