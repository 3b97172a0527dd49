/*
 * Holds delayed calls in an unsorted vector and searches it for the earliest due one each time
 * RunDue needs the next. Cancelling only marks an entry; marked and expired entries are removed
 * once a pass ends. Sequence numbers order calls due together and tell a pass which entries are
 * new.
 */
#include "engine/time/InvokeQueue.h"

#include <algorithm>
#include <limits>

namespace engine {

void InvokeQueue::Schedule(const void* target, std::weak_ptr<const void> life, std::string name,
                           std::function<void()> call, double dueTime, float repeatRate) {
    m_pending.push_back(Pending{target, std::move(life), std::move(name), std::move(call), dueTime,
                                repeatRate, m_nextSequence++, false});
}

void InvokeQueue::Cancel(const void* target, const std::string& name) {
    for (Pending& p : m_pending) {
        // Marked, not erased, because this may be called from inside RunDue, whose pass removes
        // the entry at its end.
        if (p.target == target && p.name == name) p.cancelled = true;
    }
}

void InvokeQueue::CancelAll(const void* target) {
    for (Pending& p : m_pending) {
        if (p.target == target) p.cancelled = true;
    }
}

bool InvokeQueue::IsPending(const void* target, const std::string& name) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& p) {
        return !p.cancelled && p.target == target && p.name == name && !p.life.expired();
    });
}

bool InvokeQueue::IsAnyPending(const void* target) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& p) {
        return !p.cancelled && p.target == target && !p.life.expired();
    });
}

void InvokeQueue::RunDue(double now) {
    // Entries numbered from here on were added or repeated during this pass and are left for the
    // next.
    const std::uint64_t passStart = m_nextSequence;
    for (;;) {
        // Pick the earliest due call each time: a call may schedule or cancel others.
        std::size_t best = std::numeric_limits<std::size_t>::max();
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            const Pending& p = m_pending[i];
            // The small tolerance lets a call due at 1.000005 run at 1.0, so rounding in summed
            // times does not cost it a frame.
            if (p.cancelled || p.sequence >= passStart || p.life.expired() || p.due > now + 1e-5) continue;
            if (best == std::numeric_limits<std::size_t>::max() || p.due < m_pending[best].due ||
                (p.due == m_pending[best].due && p.sequence < m_pending[best].sequence)) {
                best = i;
            }
        }
        if (best == std::numeric_limits<std::size_t>::max()) break;
        Pending& chosen = m_pending[best];
        // Copied because the call may schedule another, which can reallocate the vector and leave
        // `chosen` dangling.
        std::function<void()> call = chosen.call;
        if (chosen.repeatRate > 0.0f) {
            // Counted from the due time, not from `now`, so repeats do not drift: due 1.0 at rate
            // 0.5, run at 1.7, is next due at 1.5 and runs in the following pass.
            chosen.due += chosen.repeatRate;
            chosen.sequence = m_nextSequence++;
        } else {
            // Marked before the call runs, so IsPending no longer counts it and the call can
            // schedule itself anew.
            chosen.cancelled = true;
        }
        call();
    }
    std::erase_if(m_pending, [](const Pending& p) { return p.cancelled || p.life.expired(); });
}

void InvokeQueue::Clear() { m_pending.clear(); }

}  // namespace engine
