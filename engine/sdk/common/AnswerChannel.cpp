/*
 * Delivers an answer by posting an action to the main-thread queue that posts itself again until
 * its frame count or real time is reached. Both kinds of wait check the owner at each queue run,
 * so an answer whose owner has expired is dropped at the next run, not at its due time. The
 * channel's methods only pass their queue and owner to the two helpers.
 */
#include "engine/sdk/common/AnswerChannel.h"

#include <utility>

#include "engine/time/Time.h"

namespace engine::sdk {
namespace {

using Weak = std::weak_ptr<MainThreadQueue>;
using Owner = std::weak_ptr<const void>;

// Queued actions hold the queue weakly: the queue owns them, and a strong hold would keep it alive
// forever.
void PostFrames(const Weak& queue, const Owner& owner, int frames, std::function<void()> answer) {
    const auto strong = queue.lock();
    if (!strong) return;
    strong->Post([queue, owner, frames, answer = std::move(answer)]() mutable {
        if (owner.expired()) return;
        // With frames = 2 the first run posts again with 1, the second with 0, and the third runs
        // the answer.
        if (frames > 0) {
            PostFrames(queue, owner, frames - 1, std::move(answer));
            return;
        }
        answer();
    });
}

void PostUntil(const Weak& queue, const Owner& owner, double realTime, std::function<void()> answer) {
    const auto strong = queue.lock();
    if (!strong) return;
    strong->Post([queue, owner, realTime, answer = std::move(answer)]() mutable {
        if (owner.expired()) return;
        // The clock is read only when the queue runs, so a time already past still waits for one
        // run.
        if (Time::realtimeSinceStartup() < realTime) {
            PostUntil(queue, owner, realTime, std::move(answer));
            return;
        }
        answer();
    });
}

}  // namespace

AnswerChannel::AnswerChannel(std::shared_ptr<MainThreadQueue> queue, std::weak_ptr<const void> owner)
    : m_queue(std::move(queue)), m_owner(std::move(owner)) {}

void AnswerChannel::Post(int frames, std::function<void()> answer) const {
    PostFrames(m_queue, m_owner, frames, std::move(answer));
}

void AnswerChannel::PostAtRealTime(double realTime, std::function<void()> answer) const {
    PostUntil(m_queue, m_owner, realTime, std::move(answer));
}

}  // namespace engine::sdk
