#pragma once

#include <string>

#include "engine/platform/Event.h"
#include "services/AdStatusChangedEventArgs.h"

// One source of rewarded video ads. Statuses are raised on the main thread.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;
    virtual engine::Event<AdStatusChangedEventArgs>& StatusChanged() = 0;
    virtual void Initialize() = 0;
    // `id` names a placement; no provider uses it to choose what to show.
    virtual void Show(const std::string& id) = 0;
    virtual bool IsReady() = 0;
    virtual bool IsShowing() = 0;
    virtual void Dispose() = 0;
};
