/*
 * Carries actions from any thread to the main thread. Post appends under the mutex and raises a
 * flag; RunPending takes the whole list under the same mutex, then calls the actions in posting
 * order with the lock released.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_actions.push_back(std::move(action));
    m_queued.store(true, std::memory_order_release);
}

void MainThreadQueue::RunPending() {
    if (!m_queued.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Since the actions run unlocked, one may call Post itself without deadlock; what it posts
        // waits for the next run.
        batch.swap(m_actions);
        m_queued.store(false, std::memory_order_relaxed);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Main-thread action failed: ") + e.what());
        } catch (...) {
            Log::Exception("Main-thread action failed");
        }
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(m_mutex);
    return m_actions.empty();
}

}  // namespace engine
