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

void VrVideoAd::Load() {
    if (m_pending || m_state == VrAdState::Ready) return;
    m_pending = true;
    const ScriptedAnswer scripted = m_network.script().Next("Load");
    const AnswerChannel channel(m_network.world().mainThreadQueue(), m_lifetime.Watch());
    channel.Post(0, [this] { Enter(VrAdState::Loading); });
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    const double due = Time::realtimeSinceStartup() + Simulation(m_network.world()).loadSeconds;
    channel.PostAtRealTime(due, [this, failed = scripted.kind == ScriptedAnswer::Kind::Fail] {
        m_pending = false;
        const bool filled = !failed && Simulation(m_network.world()).fill;
        if (!filled) Log::Warning("VR video ad " + std::to_string(m_adSpaceId) + " failed to load");
        Enter(filled ? VrAdState::Ready : VrAdState::Failed);
    });
}

void VrVideoAd::Show(bool /*stereo*/) {
    if (m_pending || m_state != VrAdState::Ready) {
        Log::Warning("VR video ad " + std::to_string(m_adSpaceId) + " is not ready to show");
        return;
    }
    m_pending = true;
    const ScriptedAnswer scripted = m_network.script().Next("Show");
    const AnswerChannel channel(m_network.world().mainThreadQueue(), m_lifetime.Watch());
    channel.Post(0, [this] { Enter(VrAdState::Showing); });
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    const double due = Time::realtimeSinceStartup() + Simulation(m_network.world()).showSeconds;
    channel.PostAtRealTime(due, [this, failed = scripted.kind == ScriptedAnswer::Kind::Fail] {
        m_pending = false;
        const bool completed = !failed && !Simulation(m_network.world()).failShow;
        Enter(completed ? VrAdState::Completed : VrAdState::Failed);
    });
}

void VrVideoAd::Unload() {
    m_lifetime.Renew();
    m_pending = false;
    m_state = VrAdState::Idle;
}

}  // namespace engine::sdk
