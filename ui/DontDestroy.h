#pragma once

#include "engine/core/Component.h"

// Keeps its object, and everything below it, alive across scene loads from the moment it wakes.
class DontDestroy : public engine::Component {
public:
    void Awake() override;
};
