#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

// One enemy waypoint. Its area gives it a colour for drawing; `nonShootable` makes an enemy
// that has run here hold its fire while this is its current waypoint. No behaviour of its own.
class NavigationPoint : public engine::Component {
public:
    engine::Color gizmoColor = engine::Color::white;
    bool nonShootable = false;
};
