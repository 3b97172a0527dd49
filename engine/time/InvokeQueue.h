#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The world's pending delayed calls by name, due in game time. A call ends with its target: once
// the target's life token expires the call is dropped. Main thread only.
class InvokeQueue {
public:
    // `repeatRate` > 0 makes the call repeat at that interval until cancelled.
    void Schedule(const void* target, std::weak_ptr<const void> life, std::string name,
                  std::function<void()> call, double dueTime, float repeatRate = 0.0f);
    void Cancel(const void* target, const std::string& name);
    void CancelAll(const void* target);
    bool IsPending(const void* target, const std::string& name) const;
    bool IsAnyPending(const void* target) const;

    // Runs every call due at `now`, earliest first, calls due at the same time in the order they
    // were scheduled. Calls scheduled while the pass runs (and repeats) wait for the next pass, so
    // a call that schedules itself with no delay runs once a frame, not without end.
    void RunDue(double now);
    void Clear();

private:
    struct Pending {
        const void* target = nullptr;
        std::weak_ptr<const void> life;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        float repeatRate = 0.0f;
        std::uint64_t sequence = 0;
        bool cancelled = false;
    };

    std::vector<Pending> m_pending;
    std::uint64_t m_nextSequence = 0;
};

}  // namespace engine
