#pragma once

// Registers the enemy templates the town's schedules name ("Enemies/Thrower",
// "Enemies/SnowgunShooter", "Enemies/WeaponSwitcher", "Enemies/StationaryThrower",
// "Enemies/Helmeted", "Enemies/Peelable", "Enemies/GingerbreadSoldier", "Enemies/SantaBoss"),
// the props they release ("Props/Snowman") and what they wear or leave ("Props/EnemyHelmet",
// "Props/EnemyHelmetLoose", "FX/CharacterSpawn"), the ragdoll of loose bodies they become
// ("Enemies/Ragdoll"), its effects ("FX/PeelOff", "FX/Teleport", "FX/Freeze", "FX/IceShatter") and
// the boss's health bar ("UI/EnemyHealthBar"). Each enemy has an agent, a capsule, a footstep
// source, a skinned body mesh, an animator with the "Run", "Crouch" and "Throw" states and a bone chain ending in a
// "Head" node. The balls, boulders and snowgun come with the snowballs: an enemy looks them up
// when it is created ("Snowballs/EnemySnowball", "Snowballs/SantaBoulder", "Weapons/EnemySnowgun").
class EnemyTemplates {
public:
    static void Register();
};
