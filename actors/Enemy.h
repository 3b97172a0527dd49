#pragma once

#include "engine/core/Component.h"

// An enemy actor. Its states, movement, attacks and death come with the actors; the spawner
// and the record reset already tell enemy templates by this component.
class Enemy : public engine::Component {
public:
    int score = 100;
    bool isGingerbreadSoldier = false;
};
