// Timed routines: C++20 coroutines owned by a component.
//
//   eng::Routine Blink() {
//       co_await eng::WaitSeconds(2);   // seconds of game time; stands still at time scale 0
//       co_await eng::NextFrame();
//       co_await eng::EndOfFrame();     // after the GUI pass of this frame
//       co_await eng::NextFixedStep();  // after the next physics step
//       co_await OtherRoutine();        // runs it and waits until it ends
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Deactivating or destroying its
// object ends it (its locals are destroyed); disabling only the component does not.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class RoutineScheduler;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedStep, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;      // while waiting for Seconds: the length, turned into a wake time by the scheduler
        void* child = nullptr;   // while waiting for Child: the child's coroutine address
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game code reports errors, it does not throw
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child and waits for its end.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = std::exchange(handle_, {}).address();  // the scheduler owns it now
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct SimpleWait {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::SimpleWait WaitSeconds(double s) { return {WaitKind::Seconds, s}; }
inline detail::SimpleWait NextFrame() { return {WaitKind::NextFrame}; }
inline detail::SimpleWait EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline detail::SimpleWait NextFixedStep() { return {WaitKind::FixedStep}; }

}  // namespace eng
