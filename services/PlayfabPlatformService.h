#pragma once

#include <memory>

#include "engine/sdk/backend/BackendRecords.h"
#include "engine/sdk/common/AnswerChannel.h"
#include "services/IPlatformService.h"

namespace engine::sdk {
class GameBackend;
}

// Sign-in to the game backend with the installation's DeviceId, creating the account on the
// first login. Start returns at once; the answer arrives in a later frame, and Initialized is
// raised then, with a user on success and without one on failure. An answer that arrives after
// the service is gone is dropped. The backend must outlive the service. Main thread only.
class PlayfabPlatformService : public Tolvane::IPlatformService {
public:
    explicit PlayfabPlatformService(engine::sdk::GameBackend& backend) : m_backend(backend) {}

    engine::Event<engine::EmptyEventArgs>& Initialized() override { return m_initialized; }
    void Start() override;
    const Tolvane::IUser* CurrentUser() const override { return _currentUser.get(); }

protected:
    void OnInitialized(const engine::EmptyEventArgs& e) { m_initialized.Raise(this, e); }

private:
    void OnSuccess(const engine::sdk::LoginResult& result);
    void OnFail(const engine::sdk::BackendError& error);

    engine::sdk::GameBackend& m_backend;
    std::unique_ptr<Tolvane::IUser> _currentUser;
    engine::Event<engine::EmptyEventArgs> m_initialized;
    engine::sdk::Lifetime m_lifetime;
};
