#pragma once

#include "engine/core/Component.h"

// The Santa figure of the menu. Its arrival, head turn and teleport effect come with the actors;
// for now Teleport only removes it.
class BadSantaMenu : public engine::Component {
public:
    void Teleport();
};
