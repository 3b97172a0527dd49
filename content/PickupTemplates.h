#pragma once

#include <vector>

#include "engine/core/Template.h"

// The prizes of the town and survival levels. Pickups "Pickups/<kind>" in the spawner's kind
// order (Snowgun, Heart, Shield, Blizzard, FiveHearts, Triplegun, Icegun, Doggie, Slomo,
// Traitor, Rocketgun, Lightning), then "Pickups/Ammo", which the spawner never places; the
// reward wheel's pickups "Rewards/Super <kind>", the only names holding "Super", which stay
// until claimed; the score presents "Presents/Small", "Presents/Medium", "Presents/Big" (the
// smaller, the harder to hit and the more it scores); the power-ups "PowerUps/Blizzard",
// "PowerUps/Lightning" and "PowerUps/Doggie", which remove themselves once done; their effects.
// A prize is a trigger for the claim with a solid sphere of the same size, so a ball that claims
// it also breaks on it and counts a hit.
class PickupTemplates {
public:
    static void Register();
    static std::vector<const engine::Template*> Pickups();
    static std::vector<const engine::Template*> Rewards();
};
