#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif
#include <utility>

#include "engine/platform/SpareBlocks.h"

namespace engine {

// What a suspended routine waits for. The scheduler resumes it once the wait is over; a wait set
// in one frame never ends in that same frame.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Condition };
    Kind kind = Kind::None;
    double until = 0.0;              // game time or real time, by kind
    std::uint64_t setInFrame = 0;    // frame in which the wait began
    std::uint64_t setInStep = 0;     // fixed step count when the wait began
    std::function<bool()> condition;
};

// Shared by every frame of one running routine (the root and the routines it awaits).
struct RoutineState {
    std::coroutine_handle<> leaf;  // the innermost suspended frame, resumed when the wait ends
    RoutineWait wait;
    bool done = false;
};

// A timed routine: a C++20 coroutine that waits with `co_await engine::NextFrame()`,
// `Seconds(s)` (game time), `RealSeconds(s)`, `FixedStep()`, `Until(predicate)` or another
// Routine. It is a value: it owns its frame until a component starts it with StartCoroutine,
// which runs the body at once up to its first wait. Write routines as member functions taking
// their arguments by value; never as a lambda with captures.
// An exception thrown out of a routine ends it and every routine awaiting it (none of them goes
// on); it is logged once, as an exception, with the chain of routines it ended.
class Routine {
public:
    struct promise_type {
        // The routine's own function, named in the log when an exception ends it.
#if defined(__cpp_lib_source_location)
        explicit promise_type(std::source_location where = std::source_location::current())
            : function(where.function_name()) {}
#else
        // Clang 14 has no std::source_location; its builtin gives the function's plain name.
        explicit promise_type(const char* where = __builtin_FUNCTION()) : function(where) {}
#endif

        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
        const char* function;
        bool failed = false;

        // Frames are kept for reuse by size: routines start many times a second.
        static void* operator new(std::size_t bytes) { return SpareBlocks::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { SpareBlocks::Give(frame, bytes); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Finish {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& p = h.promise();
                    if (p.continuation && !p.failed) return p.continuation;
                    if (p.state) p.state->done = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Finish{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine runs it at once as part of the awaiting one; the awaiting routine goes
    // on when it has finished (and never, when an exception ended it).
    auto operator co_await() && noexcept {
        struct Child {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().state = parent.promise().state;
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() noexcept {}
        };
        return Child{m_handle};
    }

    // For the scheduler: hands over the frame.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

namespace detail {
// Records a wait on the running routine's shared state.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after Update.
detail::WaitAwaiter NextFrame();
// Resumes once `seconds` of game time have passed (frozen while the time scale is 0).
detail::WaitAwaiter Seconds(float seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
detail::WaitAwaiter RealSeconds(float seconds);
// Resumes after the next fixed step.
detail::WaitAwaiter FixedStep();
// Resumes in the first later frame in which `predicate` holds (checked once a frame).
detail::WaitAwaiter Until(std::function<bool()> predicate);

}  // namespace engine
