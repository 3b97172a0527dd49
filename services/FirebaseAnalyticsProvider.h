#pragma once

#include "services/EditorAnalyticsProvider.h"

// The second analytics back end. Until its stand-in exists in engine/sdk the reports go nowhere
// and every one answers Ok (as this back end always does).
class FirebaseAnalyticsProvider : public EditorAnalyticsProvider {};
