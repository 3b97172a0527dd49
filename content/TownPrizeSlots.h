#pragma once

class SpawnManager;

// The town's prize places in front of the stand point, given to the spawner: the present slots
// and pickup slots, off the middle of the street and above the enemies' heads so that they do
// not shield the enemies, the controlled snowgun slot and the two reward spots close by.
class TownPrizeSlots {
public:
    static void Build(SpawnManager& spawner);
};
