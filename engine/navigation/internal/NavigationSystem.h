#pragma once

#include <DetourCrowd.h>

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/internal/CrowdRest.h"
#include "engine/navigation/internal/NavMeshData.h"

namespace engine {

class NavMeshAgent;
class World;

// The running world's navigation: its mesh (from the scene's NavMeshSource scenery each time a
// scene loads: built once per scenery and build settings and kept in the data folder as
// "navmesh-<scene index>.cache", see NavMeshCache; or built on demand) and the crowd of agents walking on it, advanced once a
// frame after Update in game time. Game code uses NavMesh and NavMeshAgent rather than this.
// Main thread only.
class NavigationSystem final : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // Replaces the mesh; agents are put back on the new one. False (logged) when the input gives
    // no walkable ground, which leaves no mesh.
    [[nodiscard]] bool Build(const NavMeshBuildInput& input);
    // From the scenery marked with NavMeshSource; a scene without any leaves no mesh (not logged).
    [[nodiscard]] bool BuildFromScene();
    void Clear();
    NavMeshData* data() { return m_data.get(); }
    const NavMeshBuildSettings& buildSettings() const { return m_settings; }
    void SetBuildSettings(const NavMeshBuildSettings& settings) { m_settings = settings; }

    // Agent operations behind NavMeshAgent.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void ResetPath(NavMeshAgent& agent);
    Vector3 Velocity(const NavMeshAgent& agent) const;
    Vector3 Position(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;

    void OnAfterUpdate() override;
    void OnSceneLoaded(int buildIndex) override;
    void OnSceneUnloading() override;

private:
    using Crowd = std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)>;

    // Takes the agents off, puts them on the mesh `make` returns (none: false).
    template <class Make>
    bool Use(Make make);
    void CreateCrowd();
    bool Place(NavMeshAgent& agent, const Vector3& position);
    bool PlaceInLargerCrowd(NavMeshAgent& agent);
    void TakeOff(NavMeshAgent& agent);
    void RequestMove(NavMeshAgent& agent);
    void Halt(NavMeshAgent& agent);
    float PlannedDistance(NavMeshAgent& agent, NavMeshPathStatus& status);
    float CorridorDistance(NavMeshAgent& agent);
    void AdvancePathQueue();
    void StepCrowd(float step);
    void BeforeStep(NavMeshAgent& agent);
    void AfterStep(NavMeshAgent& agent, float deltaTime);
    static bool Walking(const NavMeshAgent& agent);
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;

    World& m_world;
    NavMeshBuildSettings m_settings;
    std::unique_ptr<NavMeshData> m_data;
    Crowd m_crowd;
    int m_capacity;
    std::vector<Ref<NavMeshAgent>> m_agents;
    std::vector<int> m_onCrowd;  // this frame's crowd indices of the agents, refilled each frame
    CrowdRest m_rest;
};

}  // namespace engine
