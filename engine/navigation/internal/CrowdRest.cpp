/*
 * Decides whether the next crowd step may be left out, from two things: the agents and the path
 * queue. BeforeStep records each agent's stance if they are all standing, AfterStep compares it
 * with the stance afterwards, and only an exact match sets m_resting, which Disturb, Abandon and
 * Reset clear. Beside that, SettleQueue follows the requests that agents gave up, step by step,
 * until the queue has let them go.
 */
#include "engine/navigation/internal/CrowdRest.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The path queue drops a finished request that nobody fetched on its third step after it
// finished.
constexpr int kQueueStepsToDrop = 3;

bool IsZero(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

void Copy(float* to, const float* from) { std::memcpy(to, from, 3 * sizeof(float)); }

}  // namespace

// Detour's polygon references are 64 bits wide when it is built with DT_POLYREF64, which would not
// fit Stance::firstPolygon.
static_assert(sizeof(float) == 4 && sizeof(dtPolyRef) == 4, "a stance is compared word for word");

void CrowdRest::Reset() {
    m_resting = false;
    m_measured = false;
    m_abandoned.clear();
    m_queueSettling = 0;
}

void CrowdRest::Abandon(const dtCrowdAgent& agent) {
    // Must run while the agent still holds its request, since the reference is read from it; in
    // other target states nothing is recorded.
    if (agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH && agent.targetPathqRef != DT_PATHQ_INVALID) {
        m_abandoned.push_back(agent.targetPathqRef);
    }
    m_resting = false;
}

bool CrowdRest::Standing(const dtCrowdAgent& agent) {
    // An agent crossing an off-mesh connection is not WALKING, so it does not count as standing
    // even with zero velocities.
    return agent.state == DT_CROWDAGENT_STATE_WALKING && agent.targetState == DT_CROWDAGENT_TARGET_NONE &&
           IsZero(agent.vel) && IsZero(agent.dvel) && IsZero(agent.nvel);
}

CrowdRest::Stance CrowdRest::StanceOf(const dtCrowdAgent& agent) {
    Stance stance{};
    Copy(stance.position, agent.npos);
    Copy(stance.corridorPosition, agent.corridor.getPos());
    Copy(stance.corridorTarget, agent.corridor.getTarget());
    Copy(stance.boundaryCenter, agent.boundary.getCenter());
    stance.desiredSpeed = agent.desiredSpeed;
    stance.firstPolygon = agent.corridor.getFirstPoly();
    stance.pathCount = agent.corridor.getPathCount();
    stance.segmentCount = agent.boundary.getSegmentCount();
    stance.neighbourCount = agent.nneis;
    stance.cornerCount = agent.ncorners;
    stance.partial = agent.partial ? 1 : 0;
    return stance;
}

void CrowdRest::BeforeStep(dtCrowd& crowd, std::span<const int> agents) {
    m_before.clear();
    m_measured = std::ranges::all_of(agents, [&crowd](int index) { return Standing(*crowd.getAgent(index)); });
    if (!m_measured) return;
    for (const int index : agents) m_before.push_back(StanceOf(*crowd.getAgent(index)));
}

void CrowdRest::AfterStep(dtCrowd& crowd, std::span<const int> agents) {
    // Runs before the counter may be set to 3 below, so this step does not count towards the
    // three: after a failed search the queue is idle three steps later at the earliest.
    SettleQueue(*crowd.getPathQueue());
    // Only a failed search leaves an agent requesting after a step, and the failed request stays
    // in the queue unseen until the queue drops it.
    if (std::ranges::any_of(agents, [&crowd](int index) {
            return crowd.getAgent(index)->targetState == DT_CROWDAGENT_TARGET_REQUESTING;
        })) {
        m_queueSettling = kQueueStepsToDrop;
    }
    // Stays false on each early return below, so a step that was not measured, or that set an
    // agent moving, does not leave the crowd resting.
    m_resting = false;
    if (!m_measured) return;
    m_measured = false;
    m_after.clear();
    for (const int index : agents) {
        const dtCrowdAgent& agent = *crowd.getAgent(index);
        if (!Standing(agent)) return;
        m_after.push_back(StanceOf(agent));
    }
    m_resting = m_after.size() == m_before.size() &&
                std::memcmp(m_after.data(), m_before.data(), m_after.size() * sizeof(Stance)) == 0;
}

void CrowdRest::AfterQueueStep(const dtPathQueue& queue) { SettleQueue(queue); }

void CrowdRest::SettleQueue(const dtPathQueue& queue) {
    // Counts down before the list is searched, so a request found gone now restarts the full
    // count.
    if (m_queueSettling > 0) --m_queueSettling;
    // A request the queue reports failed may be gone or may be a failed search it still keeps.
    const auto gone = std::erase_if(m_abandoned, [&queue](dtPathQueueRef ref) { return dtStatusFailed(queue.getRequestStatus(ref)); });
    if (gone > 0) m_queueSettling = kQueueStepsToDrop;
}

void CrowdRest::PassStep(dtCrowd& crowd, std::span<const int> agents, float step) {
    for (const int index : agents) {
        dtCrowdAgent& agent = *crowd.getEditableAgent(index);
        agent.targetReplanTime += step;
    }
}

}  // namespace engine
