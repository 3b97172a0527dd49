#pragma once

#include <string>

// One level's record: in the run record the run's counters, clocks and spawn budgets, in the
// saved record the best run. A new entry has every number 0.
struct WaveData {
    std::string name;
    int score = 0;
    int stars = 0;
    float accuracy = 0.0f;
    int parcelsClaimed = 0;
    int lives = 0;
    int enemiesLeft = 0;
    int hits = 0;
    int shotsfired = 0;
    float bonusTimer = 0.0f;
    float timer = 0.0f;
    float spawnTimer = 0.0f;
    float parcelTimer = 0.0f;
    float parcelTimerDelta = 0.0f;
    float pickupTimer = 0.0f;
    int maxScore = 0;
    bool waitForDeath = false;
    int snowgunsLeft = 0;
    int doubleSnowgunsLeft = 0;
    int shieldsLeft = 0;
    int heartsLeft = 0;
    int blizzardsLeft = 0;
    int superHeartsLeft = 0;
    int icegunsLeft = 0;
    int parcelsLeft = 0;
    int doggiesLeft = 0;
    int slomosLeft = 0;
    int traitorsLeft = 0;
    int rocketgunsLeft = 0;
    int lightningsLeft = 0;
    int killStreakCounter = 0;
    float killStreakMultiplier = 0.0f;
    float killStreakTimer = 0.0f;

    bool operator==(const WaveData&) const = default;
};
