#pragma once

#include <memory>

#include "engine/sdk/common/AnswerChannel.h"
#include "engine/sdk/headsetplatform/HeadsetRecords.h"
#include "services/IPlatformService.h"

namespace engine::sdk {
class HeadsetPlatform;
}

namespace Tolvane {

// Sign-in through the headset platform, for headset builds in place of the backend service.
// Start raises Initialized at once, before the user is known: handlers see no user, and the user
// arrives later (or never, after a logged error). The platform must outlive the service; answers
// after the service is gone are dropped. Main thread only.
class OculusPlatformServiceService : public IPlatformService {
public:
    explicit OculusPlatformServiceService(engine::sdk::HeadsetPlatform& platform) : m_platform(platform) {}

    engine::Event<engine::EmptyEventArgs>& Initialized() override { return m_initialized; }
    void Start() override;
    const IUser* CurrentUser() const override { return _currentUser.get(); }

protected:
    void OnInitialized(const engine::EmptyEventArgs& e) { m_initialized.Raise(this, e); }

private:
    void OnLoggedInUser(const engine::sdk::HeadsetMessage<engine::sdk::HeadsetUser>& message);

    engine::sdk::HeadsetPlatform& m_platform;
    engine::Event<engine::EmptyEventArgs> m_initialized;
    std::unique_ptr<IUser> _currentUser;
    engine::sdk::Lifetime m_lifetime;
};

}  // namespace Tolvane
