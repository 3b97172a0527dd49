/*
 * Starts the headset platform, asks for the logged-in user and keeps the answer as the current
 * user. The request and the Initialized event are independent, so CurrentUser can be null after
 * Start.
 */
#include "services/OculusPlatformServiceService.h"

#include "engine/platform/Log.h"
#include "engine/sdk/headsetplatform/HeadsetPlatform.h"
#include "services/OculusUser.h"

namespace Tolvane {

void OculusPlatformServiceService::Start() {
    m_platform.Initialize();
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_platform.GetLoggedInUser().OnComplete(
        [this, alive](const engine::sdk::HeadsetMessage<engine::sdk::HeadsetUser>& message) {
            if (!alive.expired()) OnLoggedInUser(message);
        });
    OnInitialized(engine::EmptyEventArgs{});
}

void OculusPlatformServiceService::OnLoggedInUser(const engine::sdk::HeadsetMessage<engine::sdk::HeadsetUser>& message) {
    if (message.IsError) {
        engine::Log::Error("Failed to get logged in user.");
        // The current user is left as it was, which is null if none had arrived.
        return;
    }
    engine::Log::Info("ID " + std::to_string(message.Data.ID));
    engine::Log::Info("OculusID " + message.Data.OculusID);
    // Replacing the user destroys the previous object, so a pointer from CurrentUser should not be
    // kept across answers.
    _currentUser = std::make_unique<OculusUser>(message.Data);
}

}  // namespace Tolvane
