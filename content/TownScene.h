#pragma once

// Scene 1: the town, where the level list is played.
class TownScene {
public:
    static void Build();
};
