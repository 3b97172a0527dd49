#pragma once

#include "engine/core/Component.h"

// The tutorial pop-up. Its opening, the frozen time scale and the Santa it holds come with the
// interface; for now ForceClose only removes it.
class HUDPopup : public engine::Component {
public:
    void ForceClose();
};
