#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_actions.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_actions);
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
