#pragma once

#include "services/EditorAnalyticsProvider.h"

// The engine analytics facility's standard events. Until that facility exists in engine/sdk the
// reports go nowhere and every one answers Ok.
class EngineAnalyticsProvider : public EditorAnalyticsProvider {};
