#include "engine/navigation/internal/NavigationSystem.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/internal/NavMeshCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The crowd walks every slot of its capacity several times a step, used or not: it starts with
// room for more agents than play ever puts out at once (a level has at most 20 spawn points and a
// dog, survival one enemy per area of a checkpoint, at most 8) and doubles when it is full.
constexpr int kFirstCapacity = 32;
constexpr int kMostAgents = 4096;
// The crowd sizes its neighbour grid's cells to three times this (a larger agent still finds its
// neighbours) and searches for an agent's polygon within twice this (Place has put it on the mesh
// already). Each agent's neighbour query takes in every agent of the cells it overlaps: with
// cells of 6 m, a query of 12 radii (4.8 m for the game's 0.4 m agents) took in up to an 18 m
// square, and cost the more the denser the crowd.
constexpr float kMaxAgentRadius = 1.0f;
// What the crowd's own update gives its path queue (a fixed number of the library's).
constexpr int kPathIterationsPerUpdate = 100;
// Long frames are walked in short steps so that steering and collisions stay sound.
constexpr float kMaxStep = 0.05f;
// How far from the mesh an agent may stand to be put on it.
const Vector3 kPlacementReach(2.0f);
// The crowd slows down as it nears a goal and would creep towards it for seconds.
constexpr float kArrivalSlack = 0.05f;
// Slower than this the agent is not turned (its heading would be noise).
constexpr float kTurnSpeed = 0.05f;
// Moving an agent's object by more than this between frames is taken as a warp.
constexpr float kMovedByHand = 1e-3f;
constexpr int kMaxCorners = 256;

std::string Describe(const Vector3& v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// `walking`: the agent has a path it has not finished and is not stopped.
dtCrowdAgentParams MakeParams(const NavMeshAgent& agent, bool walking) {
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // A standing agent's neighbours only push apart the agents that overlap it (and its walls
    // only steer avoidance): it looks no further than an overlap with an agent of up to
    // kMaxAgentRadius reaches, which keeps its cost from growing with the crowd around it.
    params.collisionQueryRange = walking ? agent.radius * 12.0f : agent.radius + kMaxAgentRadius;
    params.pathOptimizationRange = agent.radius * 30.0f;
    // No separation force: over the whole query range it pushes a walker off a goal that lies
    // near a standing agent and can hold it there for good.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Avoidance keeps clear of the mesh's edges as well as of other agents, so it would hold an
    // agent short of a goal at an edge; the last stretch is walked straight (overlaps with other
    // agents are still pushed apart). An agent standing still has no velocity to steer: sampling
    // one for it would cost the most where the crowd is densest and leave it standing.
    if (walking && agent.remainingDistance() > agent.radius) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 0;
    return params;
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

bool IsOffMesh(const Vector3& asked, const Vector3& found, const NavMeshBuildSettings& settings) {
    const Vector2 across(asked.x - found.x, asked.z - found.z);
    return glm::length(across) > settings.cellSize || std::abs(asked.y - found.y) > settings.maxClimb;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world)
    : m_world(world), m_crowd(nullptr, &dtFreeCrowd), m_capacity(kFirstCapacity) {}

NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::Build(const NavMeshBuildInput& input) {
    return Use([&] { return NavMeshData::Create(input, m_settings); });
}

template <class Make>
bool NavigationSystem::Use(Make make) {
    for (const Ref<NavMeshAgent>& agent : m_agents) {
        if (agent) TakeOff(*agent);
    }
    m_crowd.reset();
    m_rest.Reset();
    m_data = make();
    if (!m_data) return false;
    CreateCrowd();
    for (const Ref<NavMeshAgent>& agent : m_agents) {
        if (agent) Place(*agent, agent->transform().position());
    }
    return true;
}

bool NavigationSystem::BuildFromScene() {
    const NavMeshBuildInput input = NavMeshSource::CollectScene();
    if (input.triangleCount() == 0) {
        Clear();
        return false;
    }
    const int scene = m_world.activeSceneIndex();
    if (scene < 0) return Build(input);
    // A scene's scenery is the same at every load, so its mesh is built once and read afterwards.
    const std::filesystem::path file =
        std::filesystem::path(Application::persistentDataPath()) / ("navmesh-" + std::to_string(scene) + ".cache");
    return Use([&] { return NavMeshCache(file).LoadOrBuild(input, m_settings); });
}

void NavigationSystem::Clear() {
    for (const Ref<NavMeshAgent>& agent : m_agents) {
        if (agent) TakeOff(*agent);
    }
    m_crowd.reset();
    m_rest.Reset();
    m_data.reset();
}

void NavigationSystem::CreateCrowd() {
    m_rest.Reset();
    m_crowd.reset(dtAllocCrowd());
    if (!m_crowd || !m_crowd->init(m_capacity, kMaxAgentRadius, &m_data->detourMesh())) {
        Log::Error("Navigation: no memory for the agents' crowd");
        m_crowd.reset();
        return;
    }
    dtObstacleAvoidanceParams avoidance = *m_crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    m_crowd->setObstacleAvoidanceParams(0, &avoidance);
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    agent.m_system = this;
    if (std::find(m_agents.begin(), m_agents.end(), &agent) == m_agents.end()) m_agents.emplace_back(&agent);
    if (m_crowd) Place(agent, agent.transform().position());
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    TakeOff(agent);
    agent.m_hasPath = false;
    std::erase_if(m_agents, [&agent](const Ref<NavMeshAgent>& entry) { return !entry || entry == &agent; });
}

bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& position) {
    if (!m_crowd) {
        Log::Warning("NavMeshAgent \"" + agent.name() + "\": there is no navigation mesh to walk on");
        return false;
    }
    NavMeshPoint start;
    if (!m_data->FindNearest(position, kPlacementReach, start)) {
        Log::Warning("NavMeshAgent \"" + agent.name() + "\" at " + Describe(position) +
                     " is too far from the navigation mesh to walk");
        return false;
    }
    const dtCrowdAgentParams params = MakeParams(agent, Walking(agent));
    agent.m_crowdIndex = m_crowd->addAgent(&start.position.x, &params);
    if (agent.m_crowdIndex < 0) {
        if (m_capacity < kMostAgents) return PlaceInLargerCrowd(agent);
        Log::Error("NavMeshAgent \"" + agent.name() + "\": the crowd is full");
        return false;
    }
    m_rest.Disturb();
    agent.transform().SetPosition(start.position);
    agent.m_placedAt = start.position;
    agent.m_appliedStop = agent.isStopped;
    if (agent.m_hasPath && !agent.m_arrived) {
        NavMeshPathStatus status = NavMeshPathStatus::Invalid;
        agent.m_remainingDistance = PlannedDistance(agent, status);
        if (!agent.isStopped) RequestMove(agent);
    }
    return true;
}

// Every agent is put on again, this one among them (it is registered already); those walking go
// on to their destinations.
bool NavigationSystem::PlaceInLargerCrowd(NavMeshAgent& agent) {
    m_capacity *= 2;
    const bool placed = Use([this] { return std::move(m_data); });
    return placed && agent.m_crowdIndex >= 0;
}

void NavigationSystem::TakeOff(NavMeshAgent& agent) {
    if (agent.m_crowdIndex >= 0 && m_crowd) {
        m_rest.Abandon(*m_crowd->getAgent(agent.m_crowdIndex));
        m_crowd->removeAgent(agent.m_crowdIndex);
    }
    agent.m_crowdIndex = -1;
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    NavMeshPoint goal;
    if (agent.m_crowdIndex < 0 || !m_data->FindNearestAnywhere(target, goal)) {
        Log::Error("NavMeshAgent \"" + agent.name() + "\": SetDestination needs an agent on a navigation mesh");
        return false;
    }
    if (IsOffMesh(target, goal.position, m_settings)) {
        Log::Warning("NavMeshAgent \"" + agent.name() + "\": destination " + Describe(target) +
                     " is off the navigation mesh; going to the nearest point " + Describe(goal.position));
    }
    const Vector3 previous = agent.m_destination;
    agent.m_destination = goal.position;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    const float distance = PlannedDistance(agent, status);
    if (status == NavMeshPathStatus::Invalid) {
        agent.m_destination = previous;
        Log::Warning("NavMeshAgent \"" + agent.name() + "\": no path to " + Describe(target));
        return false;
    }
    agent.m_hasPath = true;
    agent.m_arrived = false;
    agent.m_remainingDistance = distance;
    agent.m_appliedStop = agent.isStopped;
    if (agent.isStopped) {
        Halt(agent);
    } else {
        RequestMove(agent);
    }
    return true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
    TakeOff(agent);
    return Place(agent, position);
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    agent.m_hasPath = false;
    agent.m_arrived = false;
    agent.m_remainingDistance = 0.0f;
    if (agent.m_crowdIndex >= 0) Halt(agent);
}

void NavigationSystem::RequestMove(NavMeshAgent& agent) {
    NavMeshPoint goal;
    if (m_data->FindNearestAnywhere(agent.m_destination, goal)) {
        m_rest.Abandon(*m_crowd->getAgent(agent.m_crowdIndex));
        m_crowd->requestMoveTarget(agent.m_crowdIndex, goal.polygon, &goal.position.x);
    }
}

void NavigationSystem::Halt(NavMeshAgent& agent) {
    m_rest.Abandon(*m_crowd->getAgent(agent.m_crowdIndex));
    m_crowd->resetMoveTarget(agent.m_crowdIndex);
    dtCrowdAgent* crowdAgent = m_crowd->getEditableAgent(agent.m_crowdIndex);
    dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
}

// A fresh search from where the agent stands, for when the crowd has no full path yet.
float NavigationSystem::PlannedDistance(NavMeshAgent& agent, NavMeshPathStatus& status) {
    NavMeshPoint from;
    NavMeshPoint to;
    status = NavMeshPathStatus::Invalid;
    if (!m_data->FindNearest(Position(agent), kPlacementReach, from) ||
        !m_data->FindNearestAnywhere(agent.m_destination, to)) {
        return agent.m_remainingDistance;
    }
    // Kept: every change of course searches again.
    static NavMeshPath path;
    m_data->FindPath(from, to, path);
    status = path.status;
    return status == NavMeshPathStatus::Invalid ? agent.m_remainingDistance : path.Length();
}

// The length of the crowd's own path for the agent, corner by corner.
float NavigationSystem::CorridorDistance(NavMeshAgent& agent) {
    dtCrowdAgent* crowdAgent = m_crowd->getEditableAgent(agent.m_crowdIndex);
    // Kept: each call fills what it reads, and clearing 4 KB for every walker each frame cost a
    // sixth of the walk.
    static std::array<Vector3, kMaxCorners> corners;
    static std::array<unsigned char, kMaxCorners> flags;
    static std::array<dtPolyRef, kMaxCorners> polygons;
    const int count = crowdAgent->corridor.findCorners(&corners[0].x, flags.data(), polygons.data(), kMaxCorners,
                                                       &m_data->query(), &m_data->filter());
    Vector3 from(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
    float distance = 0.0f;
    for (int i = 0; i < count; ++i) {
        distance += Vec3::Distance(from, corners[static_cast<std::size_t>(i)]);
        from = corners[static_cast<std::size_t>(i)];
    }
    if (count == kMaxCorners && !(flags.back() & DT_STRAIGHTPATH_END)) {
        const float* target = crowdAgent->corridor.getTarget();
        distance += Vec3::Distance(from, Vector3(target[0], target[1], target[2]));
    }
    return distance;
}

void NavigationSystem::OnAfterUpdate() {
    const float deltaTime = Time::deltaTime();
    if (!m_crowd || deltaTime <= 0.0f) return;
    // Most frames of a level have nobody out, and a queue without requests has nothing to do.
    if (m_agents.empty() && m_rest.QueueIdle()) return;
    std::erase_if(m_agents, [](const Ref<NavMeshAgent>& agent) { return !agent; });
    for (const Ref<NavMeshAgent>& agent : m_agents) BeforeStep(*agent);
    m_onCrowd.clear();
    for (const Ref<NavMeshAgent>& agent : m_agents) {
        if (agent->m_crowdIndex >= 0) m_onCrowd.push_back(agent->m_crowdIndex);
    }
    for (float left = deltaTime; left > 0.0f; left -= kMaxStep) {
        if (m_onCrowd.empty()) {
            AdvancePathQueue();
        } else {
            StepCrowd(std::min(left, kMaxStep));
        }
    }
    for (const Ref<NavMeshAgent>& agent : m_agents) AfterStep(*agent, deltaTime);
}

// With nobody in it, the crowd's update walks every slot of its capacity several times to change
// nothing but its path queue, where the requests of agents gone since still finish and expire;
// an empty queue's update changes nothing at all.
void NavigationSystem::AdvancePathQueue() {
    if (m_rest.QueueIdle()) return;
    const_cast<dtPathQueue*>(m_crowd->getPathQueue())->update(kPathIterationsPerUpdate);
    m_rest.AfterQueueStep(*m_crowd->getPathQueue());
}

// A crowd whose agents all stand where its last update left them would only be updated into the
// same state again, at the cost of a walk over every slot, a neighbour search and a move along
// the mesh per agent.
void NavigationSystem::StepCrowd(float step) {
    if (m_rest.Resting()) {
        CrowdRest::PassStep(*m_crowd, m_onCrowd, step);
        return;
    }
    m_rest.BeforeStep(*m_crowd, m_onCrowd);
    m_crowd->update(step, nullptr);
    m_rest.AfterStep(*m_crowd, m_onCrowd);
}

void NavigationSystem::BeforeStep(NavMeshAgent& agent) {
    if (agent.m_crowdIndex < 0) return;
    if (Vec3::Distance(agent.transform().position(), agent.m_placedAt) > kMovedByHand &&
        !Warp(agent, agent.transform().position())) {
        return;
    }
    const dtCrowdAgentParams params = MakeParams(agent, Walking(agent));
    dtCrowdAgent* crowdAgent = m_crowd->getEditableAgent(agent.m_crowdIndex);
    // The walls kept while standing lie within the short reach: gathered again for the walk.
    if (!SameParams(params, crowdAgent->params)) {
        if (params.collisionQueryRange > crowdAgent->params.collisionQueryRange) crowdAgent->boundary.reset();
        m_crowd->updateAgentParameters(agent.m_crowdIndex, &params);
        m_rest.Disturb();
    }
    if (agent.isStopped == agent.m_appliedStop) return;
    agent.m_appliedStop = agent.isStopped;
    if (agent.isStopped) {
        Halt(agent);
    } else if (agent.m_hasPath && !agent.m_arrived) {
        RequestMove(agent);
    }
}

void NavigationSystem::AfterStep(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent) return;
    const Vector3 position(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2]);
    Transform& transform = agent.transform();
    transform.SetPosition(position);
    agent.m_placedAt = position;
    const Vector3 heading(crowdAgent->vel[0], 0.0f, crowdAgent->vel[2]);
    if (agent.updateRotation && Vec3::Magnitude(heading) > kTurnSpeed) {
        transform.SetRotation(
            Quat::RotateTowards(transform.rotation(), Quat::LookRotation(heading), agent.angularSpeed * deltaTime));
    }
    if (!agent.m_hasPath || agent.m_arrived || agent.isStopped) return;
    NavMeshPathStatus status = NavMeshPathStatus::Complete;
    agent.m_remainingDistance = crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID
                                    ? CorridorDistance(agent)
                                    : PlannedDistance(agent, status);
    if (agent.m_remainingDistance <= std::max(agent.stoppingDistance, kArrivalSlack)) {
        agent.m_arrived = true;
        Halt(agent);
    }
}

bool NavigationSystem::Walking(const NavMeshAgent& agent) {
    return agent.m_hasPath && !agent.m_arrived && !agent.isStopped;
}

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavMeshAgent& agent) const {
    return agent.m_crowdIndex >= 0 && m_crowd ? m_crowd->getAgent(agent.m_crowdIndex) : nullptr;
}

Vector3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    return crowdAgent ? Vector3(crowdAgent->vel[0], crowdAgent->vel[1], crowdAgent->vel[2]) : Vector3(0.0f);
}

Vector3 NavigationSystem::Position(const NavMeshAgent& agent) const {
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    return crowdAgent ? Vector3(crowdAgent->npos[0], crowdAgent->npos[1], crowdAgent->npos[2])
                      : agent.transform().position();
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent || !agent.m_hasPath || agent.m_arrived) return false;
    const unsigned char state = crowdAgent->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// A scene without navigation sources has no mesh, and a build that failed has logged why.
void NavigationSystem::OnSceneLoaded(int /*buildIndex*/) { static_cast<void>(BuildFromScene()); }

void NavigationSystem::OnSceneUnloading() { Clear(); }

}  // namespace engine
