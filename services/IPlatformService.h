#pragma once

#include "engine/platform/Event.h"
#include "services/IUser.h"

namespace Tolvane {

// Sign-in. Construct, subscribe to Initialized, then Start once; Initialized is raised exactly
// once per Start, on the main thread, after a failed sign-in too. Handlers allow for a null
// CurrentUser.
class IPlatformService {
public:
    virtual ~IPlatformService() = default;
    virtual engine::Event<engine::EmptyEventArgs>& Initialized() = 0;
    virtual void Start() = 0;
    // Owned by the service; null while no user is known.
    virtual const IUser* CurrentUser() const = 0;
};

}  // namespace Tolvane
