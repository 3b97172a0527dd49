#pragma once

#include <vector>

#include "game/WaveData.h"
#include "services/Gift.h"

// The player record: the saved progress (Game::Data, stored as JSON under "playerData") or the
// current run (Game::DynamicData). One WaveData per level of the scene's level list, at the
// level's index. Its JSON text is bound in game/PlayerDataJson.h.
struct PlayerData {
    std::vector<WaveData> waveData;
    int totalScore = 0;
    int survivalScore = 0;
    int totalStars = 0;
    int levelIndex = 0;
    int spins = 0;
    bool hasQuit = false;
    bool musicState = true;
    bool santaPopups = true;
    std::vector<Tolvane::Gift> consumedGifts;
    int unlockedCheckPoints = 1;

    bool operator==(const PlayerData&) const = default;
};
