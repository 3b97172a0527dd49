#pragma once

#include "engine/core/Component.h"

// The in-scene billboard ads, placed under this component's object and switched as a whole.
class BillboardService : public engine::Component {
public:
    void Initialize(bool enabled);
};
