/*
 * Runs each video ad as a small state machine whose loads and shows share one path, Run. Run posts
 * the in-progress state, then after the simulated time asks the caller's outcome function for the
 * final state. Enter records each of these and raises the status event. m_pending spans the whole
 * operation and blocks overlapping calls.
 */
#include "engine/sdk/ads/VrVideoAds.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/ads/AdSimulation.h"
#include "engine/sdk/remoteconfig/RemoteConfig.h"
#include "engine/time/Time.h"

namespace engine::sdk {
namespace {

AdSimulation Simulation(World& world) { return AdSimulation::Read(world.GetSystem<RemoteConfig>(), "vr_ads_"); }

}  // namespace

VrVideoAd::VrVideoAd(VrVideoAds& network, int adSpaceId) : m_network(network), m_adSpaceId(adSpaceId) {}

void VrVideoAd::Enter(VrAdState state) {
    m_state = state;
    m_statusChanged.Raise(this, EmptyEventArgs{});
}

void VrVideoAd::Run(const char* call, VrAdState first, float seconds, std::function<VrAdState(bool)> outcome) {
    // Set at once because the first state arrives only through the queue; until then m_state still
    // holds the old value, and a second call would otherwise slip through.
    m_pending = true;
    const ScriptedAnswer scripted = m_network.script().Next(call);
    const AnswerChannel channel(m_network.world().mainThreadQueue(), m_lifetime.Watch());
    channel.Post(0, [this, first] { Enter(first); });
    // The first state is still entered, but m_pending stays true until Unload().
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    channel.PostAtRealTime(Time::realtimeSinceStartup() + seconds,
                           [this, outcome = std::move(outcome), failed = scripted.kind == ScriptedAnswer::Kind::Fail] {
                               // Cleared before the event is raised, so a status handler may call
                               // Show() or Load() straight away.
                               m_pending = false;
                               Enter(outcome(failed));
                           });
}

void VrVideoAd::Load() {
    if (m_pending || m_state == VrAdState::Ready) return;
    Run("Load", VrAdState::Loading, Simulation(m_network.world()).loadSeconds, [this](bool failed) {
        // Evaluated when the load time is up, so fill has its value at that moment.
        if (failed || !Simulation(m_network.world()).fill) {
            Log::Warning("VR video ad " + std::to_string(m_adSpaceId) + " failed to load");
            return VrAdState::Failed;
        }
        return VrAdState::Ready;
    });
}

void VrVideoAd::Show(bool /*stereo*/) {
    if (m_pending || m_state != VrAdState::Ready) {
        Log::Warning("VR video ad " + std::to_string(m_adSpaceId) + " is not ready to show");
        return;
    }
    Run("Show", VrAdState::Showing, Simulation(m_network.world()).showSeconds, [this](bool failed) {
        // The condition groups as (failed || failShow) ? Failed : Completed. Either way the state
        // is no longer Ready, so another Load() must come before the next Show().
        return failed || Simulation(m_network.world()).failShow ? VrAdState::Failed : VrAdState::Completed;
    });
}

// Returns to Idle directly instead of through Enter, so no status event is raised.
void VrVideoAd::Unload() {
    m_lifetime.Renew();
    m_pending = false;
    m_state = VrAdState::Idle;
}

}  // namespace engine::sdk
