#pragma once

#include "engine/core/GameObject.h"

// The player's guns and what they fire. Registers the bullets "Weapons/GunSnowball" (a player
// ball that the guns' force of 10000 sends off at 25 m/s) and "Weapons/Rocket" (a rocket of the
// same weight that explodes at its first touch, with "FX/RocketExplosion") and the muzzle flash
// "FX/MuzzleFlash". The rig templates build their guns in the hand with Snowgun, TripleSnowgun,
// Icegun and Rocketgun: each gun shoots along the hand's forward, and its ammunition count
// sits on a small canvas above it.
class GunTemplates {
public:
    static void Register();
    static void Snowgun(engine::GameObject& node);
    static void TripleSnowgun(engine::GameObject& node);
    static void Icegun(engine::GameObject& node);
    static void Rocketgun(engine::GameObject& node);
};
