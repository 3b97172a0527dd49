/*
 * Provides a platform service whose user exists from the start, so code that needs a signed-in
 * user runs without a platform.
 */
#pragma once

#include "services/IPlatformService.h"
#include "services/NullUser.h"

namespace Tolvane {

// No sign-in: a placeholder user from construction, reported inside Start.
class NullPlatformService : public IPlatformService {
public:
    engine::Event<engine::EmptyEventArgs>& Initialized() override { return m_initialized; }
    // Raised before Start returns, so handlers should be subscribed first.
    void Start() override { OnInitialized(engine::EmptyEventArgs{}); }
    // Not null; the pointer is valid only as long as this service.
    const IUser* CurrentUser() const override { return &_currentUser; }

protected:
    void OnInitialized(const engine::EmptyEventArgs& e) { m_initialized.Raise(this, e); }

private:
    NullUser _currentUser;
    engine::Event<engine::EmptyEventArgs> m_initialized;
};

}  // namespace Tolvane
