#pragma once

// Registers the enemy templates the town's schedules name ("Enemies/Thrower",
// "Enemies/SnowgunShooter", "Enemies/WeaponSwitcher", "Enemies/StationaryThrower",
// "Enemies/Helmeted", "Enemies/Peelable", "Enemies/GingerbreadSoldier", "Enemies/SantaBoss"),
// what they wear, hold or leave ("Props/EnemyHelmet", "Props/EnemyHelmetLoose",
// "Weapons/EnemySnowgun", "FX/EnemySnowgunFire", "FX/CharacterSpawn"), their sounds
// ("Sounds/EnemyAttack", "Sounds/EnemyTaunt", "Sounds/EnemyHit", "Sounds/EnemyDie"), the ragdoll of loose bodies they become
// ("Enemies/Ragdoll"), its effects ("FX/PeelOff", "FX/Teleport", "FX/Freeze", "FX/IceShatter") and
// the boss's health bar ("UI/EnemyHealthBar"). Each enemy has an agent, a capsule, a footstep
// source, a skinned body mesh, an animator with the "Run", "Crouch" and "Throw" states and a bone chain ending in a
// "Head" node. The balls and boulders come with the snowballs ("Snowballs/EnemySnowball",
// "Snowballs/SantaBoulder"), and the snowmen that schedules release with the town's props
// ("Props/Snowman"): the templates are looked up when an enemy is built, so register those first.
class EnemyTemplates {
public:
    static void Register();
};
