#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Actions queued from any thread and run by the world on the main thread once a frame, before
// Update. Workers keep a shared_ptr to it so a late answer after the world is gone is harmless.
class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Runs what was queued before the call; each action runs on its own, one that throws is
    // logged and the rest still run. Main thread only.
    void RunPending();
    bool Empty() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_actions;
    // Set with the first action queued since the last run: most frames have none, and then
    // the run takes no lock.
    std::atomic<bool> m_queued = false;
};

}  // namespace engine
