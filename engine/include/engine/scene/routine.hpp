/*
 * Turns a coroutine into an owned handle plus a record of what it waits for. Each co_await in a
 * routine passes through an await_transform overload, which writes the promise's wait record and
 * suspends. Whoever holds the handle reads that record to decide when to resume. A Routine is
 * move-only and destroys its coroutine frame unless release() has handed the handle on.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/async_operation.hpp"

namespace eng {

// What a suspended routine waits for. Game seconds stop while the time scale is 0; real
// seconds do not.
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Async, Until };
    Kind kind = Kind::None;
    double seconds = 0.0;     // requested length, turned into `until` by the scheduler
    double until = -1.0;      // clock value at which the wait ends
    std::uint64_t frame = 0;  // NextFrame: the frame in which it was requested
    std::shared_ptr<AsyncOperation> operation;
    std::function<bool()> condition;
};

// A resumable routine: a coroutine returning Routine, started with Component::startRoutine.
//   Routine ActiveCoin() { co_await WaitForSeconds{8}; ... }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspending at the start means calling a routine function runs none of its body until the
        // handle is first resumed.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame alive after the body ends, so done() and error can still be read; the
        // frame must then be destroyed explicitly.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept here, so the exception doesn't leave resume(); the resumer has to check error.
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w) { return timed(RoutineWait::Kind::GameSeconds, w.seconds); }
        std::suspend_always await_transform(WaitForSecondsRealtime w) { return timed(RoutineWait::Kind::RealSeconds, w.seconds); }
        std::suspend_always await_transform(NextFrame) { return timed(RoutineWait::Kind::NextFrame, 0); }
        std::suspend_always await_transform(EndOfFrame) { return timed(RoutineWait::Kind::EndOfFrame, 0); }
        std::suspend_always await_transform(WaitUntil w) {
            // Must come first: timed() replaces the whole record and would wipe a condition stored
            // earlier.
            timed(RoutineWait::Kind::Until, 0);
            wait.condition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op) {
            timed(RoutineWait::Kind::Async, 0);
            wait.operation = std::move(op);
            return {};
        }
        // Takes pointers to derived operations; for the base type itself the non-template overload
        // wins, so the forwarding call doesn't recurse.
        template <class Op>
        std::suspend_always await_transform(std::shared_ptr<Op> op) requires std::is_base_of_v<AsyncOperation, Op> {
            return await_transform(std::shared_ptr<AsyncOperation>(std::move(op)));
        }

    private:
        std::suspend_always timed(RoutineWait::Kind kind, double seconds) {
            // Clears the previous wait's deadline, operation and condition. WaitForSeconds{8}
            // leaves kind GameSeconds, seconds 8, until -1.
            wait = RoutineWait{};
            wait.kind = kind;
            wait.seconds = seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // The caller now owns the frame and must destroy it; this Routine becomes empty.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

} // namespace eng
