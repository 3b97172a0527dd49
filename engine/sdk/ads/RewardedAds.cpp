/*
 * Simulates a rewarded-ad network as a cycle of posted callbacks. Initialize leads to Load, Load
 * sets m_ready, Show spends it, and EndShow starts the next Load before reporting. Each step takes
 * a scripted answer when it starts, while the remote configuration supplies times and outcomes.
 */
#include "engine/sdk/ads/RewardedAds.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/ads/AdSimulation.h"
#include "engine/sdk/remoteconfig/RemoteConfig.h"
#include "engine/time/Time.h"

namespace engine::sdk {
namespace {

constexpr const char* Prefix = "rewarded_ads_";

}  // namespace

// The channel is built from m_lifetime, so m_lifetime must stay declared before m_channel in the
// class.
RewardedAds::RewardedAds(World& world) : m_world(world), m_channel(world.mainThreadQueue(), m_lifetime.Watch()) {}

void RewardedAds::Initialize(const std::string& gameId, bool testMode) {
    const ScriptedAnswer scripted = m_script.Next("Initialize");
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    m_channel.Post(scripted.delayFrames, [this, scripted, gameId, testMode] {
        if (gameId.empty() || scripted.kind == ScriptedAnswer::Kind::Fail) {
            Log::Error("Rewarded ads: initialisation failed" + (gameId.empty() ? ": no game id" : ": " + scripted.message));
            return;
        }
        Log::Info("Rewarded ads: initialised for game " + gameId + (testMode ? " in test mode" : ""));
        m_initialized = true;
        Load();
    });
}

void RewardedAds::Load() {
    // The load time is taken now, but fill is read again when the time is up, so a configuration
    // change during the load counts.
    const AdSimulation simulation = AdSimulation::Read(m_world.GetSystem<RemoteConfig>(), Prefix);
    const ScriptedAnswer scripted = m_script.Next("Load");
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    m_channel.PostAtRealTime(Time::realtimeSinceStartup() + simulation.loadSeconds, [this, scripted] {
        if (scripted.kind == ScriptedAnswer::Kind::Fail) {
            // A scripted failure schedules no retry, unlike a load without fill.
            Log::Warning("Rewarded ads: the ad failed to load: " + scripted.message);
            return;
        }
        if (!AdSimulation::Read(m_world.GetSystem<RemoteConfig>(), Prefix).fill) {
            // Starts a whole new load, which also takes the next scripted "Load" answer.
            Load();
            return;
        }
        m_ready = true;
    });
}

bool RewardedAds::IsReady(const std::string& /*placementId*/) const { return m_initialized && m_ready && !m_showing; }

void RewardedAds::Show(const std::string& placementId, ShowOptions options) {
    // A refused show takes no scripted "Show" answer and leaves the flags alone.
    if (!IsReady(placementId)) {
        Log::Warning("Rewarded ads: no ad ready for " + placementId);
        m_channel.Post(0, [options] {
            if (options.resultCallback) options.resultCallback(ShowResult::Failed);
        });
        return;
    }
    const ScriptedAnswer scripted = m_script.Next("Show");
    // The ad is spent as soon as the show starts. Both flags change before the never-answer
    // return, so a show that never ends keeps IsReady() false.
    m_ready = false;
    m_showing = true;
    if (scripted.kind == ScriptedAnswer::Kind::NeverAnswer) return;
    const AdSimulation simulation = AdSimulation::Read(m_world.GetSystem<RemoteConfig>(), Prefix);
    m_channel.PostAtRealTime(Time::realtimeSinceStartup() + simulation.showSeconds,
                             [this, scripted, options] { EndShow(scripted, options); });
}

void RewardedAds::EndShow(ScriptedAnswer scripted, const ShowOptions& options) {
    const AdSimulation simulation = AdSimulation::Read(m_world.GetSystem<RemoteConfig>(), Prefix);
    ShowResult result = ShowResult::Finished;
    if (simulation.skip) result = ShowResult::Skipped;
    // Checked last so that failure wins over skip: with both skip and failShow set, the result is
    // Failed.
    if (simulation.failShow || scripted.kind == ScriptedAnswer::Kind::Fail) result = ShowResult::Failed;
    // State is settled before the callback runs, so the callback sees isShowing() false and the
    // next load already requested.
    m_showing = false;
    Load();
    if (options.resultCallback) options.resultCallback(result);
}

}  // namespace engine::sdk
