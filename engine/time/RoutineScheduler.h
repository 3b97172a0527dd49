#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

struct Clock;

// Whatever hosts routines (a component); the scheduler asks it whether its routines may go on.
class RoutineHost {
public:
    virtual bool IsRoutineHostActive() const = 0;

protected:
    RoutineHost() = default;
    // A copy hosts none of the original's routines.
    RoutineHost(const RoutineHost&) {}
    RoutineHost& operator=(const RoutineHost&) { return *this; }
    ~RoutineHost() = default;

private:
    friend class RoutineScheduler;
    // The scheduler's entries for this host (never fewer): stopping the routines of a host that
    // has none, as every component of an object that goes away is, skips the scheduler's list.
    mutable std::uint32_t m_routineEntries = 0;
};

// Identifies one started routine, for stopping it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs the world's routines. A routine ends with its host: when the host's life token expires
// or the host reports itself inactive, the routine is dropped without resuming. Main thread only.
class RoutineScheduler {
public:
    // With states made for the first routines, so that a level's busiest moment makes none.
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's body at once up to its first wait. Returns an empty handle when the
    // routine finished at once or was empty.
    RoutineHandle Start(Routine routine, const RoutineHost* host, std::weak_ptr<const void> hostLife);
    void Stop(RoutineHandle handle);
    void StopAll(const RoutineHost* host);
    void StopEverything();

    // Resumes the routines whose frame or time wait is over (called once a frame, after Update).
    void RunFrame(const Clock& clock);
    // Resumes the routines waiting for a fixed step (called after each physics step).
    void RunFixedStep(const Clock& clock);

    std::size_t RunningCount() const;
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle root;
        std::unique_ptr<RoutineState> state;
        const RoutineHost* host = nullptr;
        std::weak_ptr<const void> hostLife;
        bool stopped = false;
    };

    bool HostAlive(const Entry& entry) const;
    static bool IsFixedStepDue(const Entry& entry, const Clock& clock);
    bool IsFrameDue(const Entry& entry, const Clock& clock) const;
    void Resume(std::size_t index);
    void Compact();

    // Marks an entry stopped; Compact takes it out.
    void MarkStopped(Entry& entry);

    std::vector<Entry> m_entries;
    std::vector<Entry> m_finishedSpare;                       // Compact's list, kept for its storage
    std::vector<std::unique_ptr<RoutineState>> m_spareStates;  // of ended routines, for the next starts
    bool m_anyStopped = false;  // an entry is marked stopped and not yet taken out
    std::uint64_t m_nextId = 1;
    int m_running = 0;  // nesting depth of resumes; compaction waits until it is 0
};

}  // namespace engine
