#pragma once

#include <functional>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/sdk/common/AnswerChannel.h"
#include "engine/sdk/common/ServiceScript.h"

namespace engine {
class World;
}

namespace engine::sdk {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

// Stand-in for the engine's rewarded-video ad network, simulated: initialising takes a frame,
// then an ad loads for a while and is ready for every placement; a shown ad plays for a few
// seconds of real time, reports its result and the next one loads. The simulation follows the
// remote configuration's "rewarded_ads_" keys (AdSimulation); a load without fill is tried again
// after the load time. Reached as World::Current().GetSystem<RewardedAds>(). Main thread only.
//
// Scripting: "Initialize" (a failure leaves the network uninitialised), "Load" (a failed load
// leaves no ad ready), "Show" (a failure ends the show Failed; never answering plays forever).
// Delay counts only for "Initialize": loads and shows take their simulated real time.
class RewardedAds : public WorldSystem {
public:
    explicit RewardedAds(World& world);

    // An empty game id is refused with a logged error.
    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return m_initialized; }
    bool IsReady(const std::string& placementId) const;
    // Not ready: the callback gets Failed in a later frame.
    void Show(const std::string& placementId, ShowOptions options);
    bool isShowing() const { return m_showing; }

    ServiceScript& script() { return m_script; }

private:
    void Load();
    void EndShow(ScriptedAnswer scripted, const ShowOptions& options);

    World& m_world;
    ServiceScript m_script;
    bool m_initialized = false;
    bool m_ready = false;
    bool m_showing = false;
    Lifetime m_lifetime;
    AnswerChannel m_channel;
};

}  // namespace engine::sdk
