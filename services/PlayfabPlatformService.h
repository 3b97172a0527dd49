#pragma once

#include <memory>

#include "services/IPlatformService.h"

// Sign-in to the game backend with the per-installation id. Start returns at once; the answer
// arrives on a later frame through the world's main-thread queue, and is dropped when the
// service is gone by then. Until the backend stand-in exists every sign-in fails: Initialized
// is raised without a user.
class PlayfabPlatformService : public Tolvane::IPlatformService {
public:
    engine::Event<engine::EmptyEventArgs>& Initialized() override { return m_initialized; }
    void Start() override;
    const Tolvane::IUser* CurrentUser() const override { return _currentUser.get(); }

protected:
    void OnInitialized(const engine::EmptyEventArgs& e) { m_initialized.Raise(this, e); }

private:
    void OnFail();

    std::unique_ptr<Tolvane::IUser> _currentUser;
    engine::Event<engine::EmptyEventArgs> m_initialized;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
