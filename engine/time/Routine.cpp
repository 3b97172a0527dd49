/*
 * Builds the waits a routine can await and records them where the scheduler finds them. A wait
 * starts as a kind with a relative time; await_suspend turns it into an absolute time and stores
 * it, with the suspended frame, in the state shared by the whole chain of routines. An exception
 * ends that chain and is logged here.
 */
#include "engine/time/Routine.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Read at the final suspend, which then marks the shared state done instead of resuming the
    // awaiting routine.
    failed = true;
    std::string text;
    try {
        // Rethrown to learn its type; this works only while the exception is being handled, as it
        // is here.
        throw;
    } catch (const std::exception& e) {
        text = std::string("Routine stopped by an exception: ") + e.what();
    } catch (...) {
        text = "Routine stopped by an unknown exception";
    }
    text += std::string(" in ") + function;
    // Follows the chain outwards, from the routine awaiting this one to the root, whose
    // continuation is null.
    for (auto awaiting = continuation; awaiting; awaiting = awaiting.promise().continuation) {
        text += std::string(", awaited by ") + awaiting.promise().function;
    }
    if (continuation) text += ", which end with it";
    Log::Exception(text);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroying a suspended frame also destroys its locals, including any Routine it still
        // owns.
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* state = h.promise().state;
    if (!state) return;  // a routine resumed outside a scheduler never resumes again
    const Clock* clock = Clock::Current();
    // The frame and step are noted so that the scheduler can tell a wait set in the current one
    // from an older wait.
    wait.setInFrame = clock ? clock->frameCount : 0;
    wait.setInStep = clock ? clock->fixedStepCount : 0;
    // Seconds(2) awaited at game time 10.5 ends at 12.5; the time runs from the await, not from
    // the making of the awaiter.
    if (clock && wait.kind == RoutineWait::Kind::GameSeconds) wait.until += clock->time;
    if (clock && wait.kind == RoutineWait::Kind::RealSeconds) wait.until += clock->realtimeSinceStartup;
    state->wait = std::move(wait);
    // The innermost frame is the one to resume; its awaiting routines go on through their
    // continuations as each child finishes.
    state->leaf = h;
}

}  // namespace detail

namespace {
detail::WaitAwaiter Wait(RoutineWait::Kind kind, double until = 0.0, std::function<bool()> condition = {}) {
    detail::WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.until = until;
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}
}  // namespace

detail::WaitAwaiter NextFrame() { return Wait(RoutineWait::Kind::NextFrame); }

detail::WaitAwaiter Seconds(float seconds) { return Wait(RoutineWait::Kind::GameSeconds, seconds); }

detail::WaitAwaiter RealSeconds(float seconds) { return Wait(RoutineWait::Kind::RealSeconds, seconds); }

detail::WaitAwaiter FixedStep() { return Wait(RoutineWait::Kind::FixedStep); }

detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return Wait(RoutineWait::Kind::Condition, 0.0, std::move(predicate));
}

}  // namespace engine
