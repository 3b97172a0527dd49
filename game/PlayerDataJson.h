#pragma once

// The saved player record's JSON text: members by name, in declaration order. Only the record's
// reader and writer include this.
#include "engine/platform/JsonRecord.h"
#include "game/PlayerData.h"
#include "services/GiftJson.h"

ENGINE_JSON_RECORD(WaveData, name, score, stars, accuracy, parcelsClaimed, lives, enemiesLeft, hits, shotsfired,
                   bonusTimer, timer, spawnTimer, parcelTimer, parcelTimerDelta, pickupTimer, maxScore, waitForDeath,
                   snowgunsLeft, doubleSnowgunsLeft, shieldsLeft, heartsLeft, blizzardsLeft, superHeartsLeft,
                   icegunsLeft, parcelsLeft, doggiesLeft, slomosLeft, traitorsLeft, rocketgunsLeft, lightningsLeft,
                   killStreakCounter, killStreakMultiplier, killStreakTimer)

ENGINE_JSON_RECORD(PlayerData, waveData, totalScore, survivalScore, totalStars, levelIndex, spins, hasQuit, musicState,
                   santaPopups, consumedGifts, unlockedCheckPoints)
