#include "services/PlayfabPlatformService.h"

#include "engine/platform/Log.h"
#include "engine/sdk/backend/GameBackend.h"
#include "services/NameGenerator.h"
#include "services/PlayfabUser.h"
#include "utility/DeviceId.h"

void PlayfabPlatformService::Start() {
    engine::sdk::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = DeviceId::Id();
    request.CreateAccount = true;
    // The backend answers even when the scene that asked is gone: the watch drops those answers.
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_backend.LoginWithAndroidDeviceID(
        request,
        [this, alive](const engine::sdk::LoginResult& result) {
            if (!alive.expired()) OnSuccess(result);
        },
        [this, alive](const engine::sdk::BackendError& error) {
            if (!alive.expired()) OnFail(error);
        });
}

void PlayfabPlatformService::OnSuccess(const engine::sdk::LoginResult& result) {
    engine::Log::Info("Success");
    const std::string& id = result.PlayFabId;
    _currentUser = std::make_unique<PlayfabUser>(id, NameGenerator::GetDevicePlayerName(id));
    engine::Log::Info("Current User: " + _currentUser->Name());
    OnInitialized(engine::EmptyEventArgs{});
}

void PlayfabPlatformService::OnFail(const engine::sdk::BackendError&) {
    engine::Log::Info("Fail");
    OnInitialized(engine::EmptyEventArgs{});
}
