#pragma once

#include <functional>
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/platform/Event.h"
#include "engine/sdk/common/AnswerChannel.h"
#include "engine/sdk/common/ServiceScript.h"

namespace engine {
class World;
}

namespace engine::sdk {

class VrVideoAds;

// The state of a VR video ad, in the library's order.
enum class VrAdState { Idle = 0, Loading = 1, Ready = 2, Showing = 3, Completed = 4, Failed = 5 };

// One VR video ad of an ad space, made by VrVideoAds::Create. Its state changes in later frames,
// on the main thread, each raising StatusChanged (no arguments: read state()). Destroying or
// unloading it drops the changes still on their way. Main thread only; it must not outlive the
// world that made it.
class VrVideoAd {
public:
    VrVideoAd(VrVideoAds& network, int adSpaceId);
    VrVideoAd(const VrVideoAd&) = delete;
    VrVideoAd& operator=(const VrVideoAd&) = delete;

    Event<EmptyEventArgs>& StatusChanged() { return m_statusChanged; }
    VrAdState state() const { return m_state; }
    int adSpaceId() const { return m_adSpaceId; }

    // Loading, then Ready after the load time, or Failed without fill. Ignored while loading,
    // ready or showing.
    void Load();
    // Showing, then Completed after the show time (or Failed). A warning and nothing else when
    // the ad is not ready. `stereo`: the headset (cardboard) view.
    void Show(bool stereo);
    bool IsReady() const { return m_state == VrAdState::Ready; }
    bool IsShowing() const { return m_state == VrAdState::Showing; }
    bool IsCompleted() const { return m_state == VrAdState::Completed; }
    // Back to Idle, silently.
    void Unload();

private:
    // Enters `first` in the next frame, then after `seconds` of real time the state `outcome`
    // gives (told whether the script failed the call).
    void Run(const char* call, VrAdState first, float seconds, std::function<VrAdState(bool)> outcome);
    void Enter(VrAdState state);

    VrVideoAds& m_network;
    int m_adSpaceId;
    VrAdState m_state = VrAdState::Idle;
    bool m_pending = false;  // a load or show is under way
    Event<EmptyEventArgs> m_statusChanged;
    Lifetime m_lifetime;
};

// Stand-in for the VR video-ad library, a simulated network following the remote
// configuration's "vr_ads_" keys (AdSimulation). Reached as
// World::Current().GetSystem<VrVideoAds>(). Scripting: "Load" and "Show" (a failure ends in
// Failed; never answering stays Loading or Showing). Main thread only.
class VrVideoAds : public WorldSystem {
public:
    explicit VrVideoAds(World& world) : m_world(world) {}

    std::unique_ptr<VrVideoAd> Create(int adSpaceId) { return std::make_unique<VrVideoAd>(*this, adSpaceId); }

    ServiceScript& script() { return m_script; }
    World& world() { return m_world; }

private:
    World& m_world;
    ServiceScript m_script;
};

}  // namespace engine::sdk
