#pragma once

// Registers the ball templates "Snowballs/PlayerSnowball" (a physics body that the rig's throw
// force of 3200 sends off at about 26 m/s, for an arc into the town's enemy places 8 to 30 m
// away), "Snowballs/EnemySnowball" and "Snowballs/SantaBoulder" (kinematic bodies on a scripted
// arc that the player's balls can shoot down; the boulder takes two), and their effects
// "FX/SnowballHit" and "FX/SnowballDeath".
class SnowballTemplates {
public:
    static void Register();
};
