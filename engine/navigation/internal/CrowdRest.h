#pragma once

#include <DetourCrowd.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Tells when a step of Detour's crowd would change nothing that anyone reads, so that the step
// can be left out: every agent on it stands (no move target, no velocity), the last step moved
// or changed none of them, nothing was done to them since, and the crowd's path queue holds no
// request (even one whose agent stopped waiting for it). A crowd step is a function of that
// state alone for standing agents (their time step only ages their replan timer), so the step
// that changed nothing would change nothing again. Main thread only.
class CrowdRest {
public:
    // A new crowd: nothing is known of it.
    void Reset();
    // Something outside the crowd's step changed an agent: added, removed, a move target given
    // or dropped, its parameters, its velocity or its place.
    void Disturb() { m_resting = false; }
    // Before the agent's move request is dropped (a new target, a reset, the agent taken off):
    // a path it still waits for stays in the queue, which goes on searching and keeps its result
    // for a while.
    void Abandon(const dtCrowdAgent& agent);

    // Around each crowd step; `agents` are the indices of the agents on the crowd.
    void BeforeStep(dtCrowd& crowd, std::span<const int> agents);
    void AfterStep(dtCrowd& crowd, std::span<const int> agents);
    // After a step of the path queue alone (the crowd has no agent).
    void AfterQueueStep(const dtPathQueue& queue);

    bool QueueIdle() const { return m_abandoned.empty() && m_queueSettling == 0; }
    bool Resting() const { return m_resting && QueueIdle(); }
    // In place of a step left out: what that step would have changed, the agents' time since
    // their last replan (Detour ranks waiting path requests by it).
    static void PassStep(dtCrowd& crowd, std::span<const int> agents, float step);

private:
    // What a step may change on a standing agent; four-byte words only, compared bit for bit.
    struct Stance {
        float position[3];
        float corridorPosition[3];
        float corridorTarget[3];
        float boundaryCenter[3];
        float desiredSpeed;
        std::uint32_t firstPolygon;
        std::int32_t pathCount;
        std::int32_t segmentCount;
        std::int32_t neighbourCount;
        std::int32_t cornerCount;
        std::int32_t partial;
    };

    static bool Standing(const dtCrowdAgent& agent);
    static Stance StanceOf(const dtCrowdAgent& agent);
    void SettleQueue(const dtPathQueue& queue);

    bool m_resting = false;
    bool m_measured = false;  // the stances were taken before the step
    std::vector<Stance> m_before;
    std::vector<Stance> m_after;
    std::vector<dtPathQueueRef> m_abandoned;
    // Queue steps still needed before a finished request nobody fetches is dropped by the queue.
    int m_queueSettling = 0;
};

}  // namespace engine
