#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/backend/GameBackend.h"
#include "engine/sdk/headsetplatform/HeadsetPlatform.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace services::test {

// A world on a fresh data folder (preferences included) whose back ends answer deterministically:
// Settle lets the worker finish and steps until every answer sent so far has arrived.
class ServicesWorld {
public:
    ServicesWorld() { engine::PlayerPrefs::Reload(); }
    ~ServicesWorld() { engine::PlayerPrefs::Reload(); }

    engine::sdk::GameBackend& backend() { return env.world->GetSystem<engine::sdk::GameBackend>(); }
    engine::sdk::HeadsetPlatform& headset() { return env.world->GetSystem<engine::sdk::HeadsetPlatform>(); }

    // Restarts the world on a remote configuration of `json` (an object's text).
    void Configure(const std::string& json) {
        std::ofstream(env.folder.path() / "remote-config.json") << json;
        env.Restart();
    }

    void Settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            backend().WaitIdle();
            headset().WaitIdle();
            env.Steps(1);
        }
    }

    // Lines logged at any level while the test runs.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& message : log.messages()) lines.push_back(message.text);
        return lines;
    }

    engine::test::SdkWorld env;
    engine::test::LogCapture log;
};

}  // namespace services::test
