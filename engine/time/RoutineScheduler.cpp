#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <cstddef>

#include "engine/time/Clock.h"

namespace {
// Waits are given in float seconds and summed from float frame times: allow for their rounding.
constexpr double kTolerance = 1e-5;
// Ended routines' states kept for the next starts.
constexpr std::size_t kKeptStates = 256;
}  // namespace

namespace engine {

RoutineScheduler::RoutineScheduler() {
    m_entries.reserve(kKeptStates);
    m_finishedSpare.reserve(kKeptStates);
    m_spareStates.reserve(kKeptStates);
    for (std::size_t i = 0; i < kKeptStates; ++i) m_spareStates.push_back(std::make_unique<RoutineState>());
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const RoutineHost* host,
                                      std::weak_ptr<const void> hostLife) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    Entry entry;
    entry.id = m_nextId++;
    entry.root = root;
    if (m_spareStates.empty()) {
        entry.state = std::make_unique<RoutineState>();
    } else {
        entry.state = std::move(m_spareStates.back());
        m_spareStates.pop_back();
    }
    entry.host = host;
    entry.hostLife = std::move(hostLife);
    root.promise().state = entry.state.get();
    entry.state->leaf = root;
    if (host) ++host->m_routineEntries;
    m_entries.push_back(std::move(entry));
    const RoutineHandle handle{m_entries.back().id};
    Resume(m_entries.size() - 1);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : m_entries) {
        if (entry.id == handle.id) MarkStopped(entry);
    }
    Compact();
}

void RoutineScheduler::StopAll(const RoutineHost* host) {
    if (host && host->m_routineEntries == 0) return;
    for (Entry& entry : m_entries) {
        if (entry.host == host) MarkStopped(entry);
    }
    Compact();
}

void RoutineScheduler::StopEverything() {
    for (Entry& entry : m_entries) MarkStopped(entry);
    Compact();
}

bool RoutineScheduler::HostAlive(const Entry& entry) const {
    if (entry.hostLife.expired()) return false;
    return entry.host == nullptr || entry.host->IsRoutineHostActive();
}

bool RoutineScheduler::IsFixedStepDue(const Entry& entry, const Clock& clock) {
    const RoutineWait& wait = entry.state->wait;
    return wait.kind == RoutineWait::Kind::FixedStep && clock.fixedStepCount > wait.setInStep;
}

bool RoutineScheduler::IsFrameDue(const Entry& entry, const Clock& clock) const {
    const RoutineWait& wait = entry.state->wait;
    using Kind = RoutineWait::Kind;
    if (wait.kind == Kind::FixedStep || clock.frameCount <= wait.setInFrame) return false;
    switch (wait.kind) {
        case Kind::None:
        case Kind::NextFrame: return true;
        case Kind::GameSeconds: return clock.time >= wait.until - kTolerance;
        case Kind::RealSeconds: return clock.realtimeSinceStartup >= wait.until - kTolerance;
        case Kind::Condition: return !wait.condition || wait.condition();
        case Kind::FixedStep: return false;
    }
    return false;
}

void RoutineScheduler::Resume(std::size_t index) {
    ++m_running;
    RoutineState* state = m_entries[index].state.get();
    std::coroutine_handle<> leaf = state->leaf;
    state->wait = {};
    leaf.resume();
    // The entry may have moved while the routine ran (routines started from inside it).
    if (state->done) {
        for (Entry& entry : m_entries) {
            if (entry.state.get() == state) MarkStopped(entry);
        }
    }
    --m_running;
    Compact();
}

void RoutineScheduler::RunFrame(const Clock& clock) {
    ++m_running;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (entry.stopped) continue;
        if (!HostAlive(entry)) {
            MarkStopped(entry);
            continue;
        }
        if (IsFrameDue(entry, clock)) Resume(i);
    }
    --m_running;
    Compact();
}

void RoutineScheduler::RunFixedStep(const Clock& clock) {
    ++m_running;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        // Most routines wait for a frame or a time, not a step: whether the host lives is asked
        // only of those due.
        if (entry.stopped || !IsFixedStepDue(entry, clock) || !HostAlive(entry)) continue;
        Resume(i);
    }
    --m_running;
    Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

void RoutineScheduler::MarkStopped(Entry& entry) {
    entry.stopped = true;
    m_anyStopped = true;
}

// Runs after every operation that may stop a routine, so it must cost nothing when none did:
// a resumed routine that waits again, or a host stopped without any.
void RoutineScheduler::Compact() {
    if (m_running > 0 || !m_anyStopped) return;
    m_anyStopped = false;
    // Destroying a frame can end a host's objects and so start or stop other routines; take the
    // stopped entries out first (the others keep their order), then destroy them. The list's
    // storage is borrowed from the spare, so that steady play allocates nothing here.
    std::vector<Entry> finished = std::move(m_finishedSpare);
    finished.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].stopped) {
            finished.push_back(std::move(m_entries[i]));
        } else {
            if (kept != i) m_entries[kept] = std::move(m_entries[i]);
            ++kept;
        }
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
    for (Entry& entry : finished) {
        // A host whose life is over is not touched again.
        if (entry.host && !entry.hostLife.expired()) --entry.host->m_routineEntries;
    }
    for (Entry& entry : finished) entry.root.destroy();
    for (Entry& entry : finished) {
        if (!entry.state || m_spareStates.size() >= kKeptStates) continue;
        *entry.state = RoutineState{};
        m_spareStates.push_back(std::move(entry.state));
    }
    finished.clear();
    if (finished.capacity() >= m_finishedSpare.capacity()) m_finishedSpare = std::move(finished);
}

}  // namespace engine
