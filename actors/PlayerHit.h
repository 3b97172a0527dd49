#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "ui/HudHitDirection.h"

class Game;

// Where a hit from `source` shows on the heads-up display, seen from `camera` on the ground plane:
// Center when the source lies within the cone ahead, else the side it is on.
HudHitDirection HitDirection(const engine::Transform& camera, const engine::Vector3& source);

// The player is hit from `source` (where the ball was thrown from, or the striking enemy): one life
// less, the run's kill streak broken, the display's hit marker toward the source and its texts
// refreshed, and the game over once no life is left.
void HitPlayer(Game& game, const engine::Vector3& source);
