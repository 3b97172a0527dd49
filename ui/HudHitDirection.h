#pragma once

// The side of a hit on the player, as the heads-up display flashes it.
enum class HudHitDirection { Center = 0, Left = 1, Right = 2 };
