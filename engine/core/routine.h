// Routines: multi-frame sequences written as C++20 coroutines, resumed by the world after a wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, Frame, Seconds, PhysicsStep };

using RoutineId = std::uint64_t;

// The return type of a routine: `Routine Blink() { co_await WaitSeconds{1}; ... }`.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes at the first frame at least `seconds` of scaled game time later (never in the same frame).
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::Seconds, seconds}; }
};

// Resumes in the next frame, after the per-frame hooks.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::Frame, 0}; }
};

// Resumes right after the next physics step.
struct NextPhysicsStep {
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::PhysicsStep, 0}; }
};

}  // namespace engine
