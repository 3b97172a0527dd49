// The hub's player record: building, loading, saving, totals, the run reset and remote gifts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/PlayerDataJson.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "services/ConfigurationService.h"

namespace {

// Builds, loads, repairs and saves the player's record, and prepares the counters of a run. Data
// is the record that is written to the preferences as one JSON text; DynamicData is built beside
// it with the same level entries but is not saved here. InitPlayerData has to come before
// LoadPlayerData, which replaces Data as a whole, and FitRecordToScene after both, because a
// loaded record may not match the scene's levels. Totals, lives and spins go through
// SaturatingInt, so they stop at the limits of int.
constexpr const char* kPlayerDataKey = "playerData";
constexpr const char* kUnreadablePlayerDataKey = "playerData.unreadable";

// A double holds the sum of two ints exactly, and clamping comes before the cast because casting a
// value out of range is undefined. 2147483000 plus 1000 gives 2147483647; 4.5 gives 4.
int SaturatingInt(double value) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), lowest, highest));
}

// The id is required because it is the sole means by which ConsumeGifts recognises a gift it has
// already applied.
bool IsApplicable(const Tolvane::Gift& gift) {
    return !gift.Id.empty() && gift.Type == Tolvane::GiftType::Spins && gift.Amount > 0;
}

// Compares ids alone, so a gift sent again with another amount still counts as consumed.
bool HasGift(const std::vector<Tolvane::Gift>& gifts, const std::string& id) {
    return std::any_of(gifts.begin(), gifts.end(), [&id](const Tolvane::Gift& gift) { return gift.Id == id; });
}

}  // namespace

void Game::InitPlayerData() {
    Data = PlayerData{};
    DynamicData = PlayerData{};
    if (!spawnManager) return;
    // Both records get one entry per wave in the same order, so a level index means the same level
    // in either.
    for (const SpawnManager::Wave& wave : spawnManager->waves) {
        DynamicData.waveData.push_back(WaveData{.name = wave.name});
        Data.waveData.push_back(WaveData{.name = wave.name});
    }
}

// A member that does not fit takes its default and the rest of the record still loads; the stored
// text is kept aside whenever anything of it is left out, so that the next save, which writes the
// record as loaded, cannot lose it unseen.
void Game::LoadPlayerData() {
    const std::string text = engine::PlayerPrefs::GetString(kPlayerDataKey);
    if (text.empty()) return;
    // Read into a separate record, so that a failure leaves Data as InitPlayerData built it.
    PlayerData stored;
    std::string error;
    std::vector<std::string> dropped;
    if (!engine::Json::FromJsonRecovering(text, stored, dropped, &error)) {
        engine::PlayerPrefs::SetString(kUnreadablePlayerDataKey, text);
        engine::Log::Error("The stored player record cannot be read (" + error + "); it is kept under \"" +
                           kUnreadablePlayerDataKey + "\" and a fresh record is used");
        return;
    }
    if (!dropped.empty()) engine::PlayerPrefs::SetString(kUnreadablePlayerDataKey, text);
    for (const std::string& member : dropped) {
        engine::Log::Warning("The stored player record's " + member + "; it takes its default (the stored text is kept under \"" +
                             kUnreadablePlayerDataKey + "\")");
    }
    // Replaces the level entries too, including those InitPlayerData made; FitRecordToScene adds
    // back the ones the stored list lacks.
    Data = std::move(stored);
}

// A stored record may come from an older level list or from the other level scene: it gets
// entries for the levels it lacks, and its indices are brought into the scene's range.
void Game::FitRecordToScene() {
    // Zero without a spawn manager, which skips the level checks below instead of cutting every
    // entry away.
    const int levels = spawnManager ? static_cast<int>(spawnManager->waves.size()) : 0;
    if (levels > 0 && Data.waveData.size() > static_cast<std::size_t>(levels)) {
        // Both level scenes play the same level list, so entries past it belong to no level.
        engine::PlayerPrefs::SetString(kUnreadablePlayerDataKey, engine::PlayerPrefs::GetString(kPlayerDataKey));
        engine::Log::Warning("The stored player record has " + std::to_string(Data.waveData.size()) +
                             " level entries for the scene's " + std::to_string(levels) +
                             " levels; the extra ones are not loaded (the stored text is kept under \"" +
                             kUnreadablePlayerDataKey + "\")");
        Data.waveData.resize(static_cast<std::size_t>(levels));
    }
    // With 20 stored entries and 24 levels, entries 20 to 23 are added under the scene's names and
    // the first 20 keep their results.
    for (int level = static_cast<int>(Data.waveData.size()); level < levels; ++level) {
        Data.waveData.push_back(WaveData{.name = spawnManager->waves[level].name});
    }
    // LevelFinished stores the finished level plus one, so finishing the last of 24 levels, index
    // 23, stores 24, and this brings it back to 23 on the next load.
    if (levels > 0 && (Data.levelIndex < 0 || Data.levelIndex >= levels)) {
        engine::Log::Warning("Stored levelIndex " + std::to_string(Data.levelIndex) + " is outside the level list");
        Data.levelIndex = std::clamp(Data.levelIndex, 0, levels - 1);
    }
    // Only the survival scene's checkpoints bound the survival progress; the town's one stand
    // point must not cut it down.
    const bool survivalCheckpoints = survivalMode && checkpoints;
    // Outside survival just the lower bound of 1 applies. The inner maximum keeps the upper bound
    // from falling below 1 when there are no checkpoints, as std::clamp needs its bounds in order.
    const int highestCheckpoint =
        survivalCheckpoints ? std::max(checkpoints->childCount(), 1) : std::numeric_limits<int>::max();
    if (Data.unlockedCheckPoints < 1 || Data.unlockedCheckPoints > highestCheckpoint) {
        engine::Log::Warning("Stored unlockedCheckPoints " + std::to_string(Data.unlockedCheckPoints) +
                             " is outside the scene's checkpoints");
        Data.unlockedCheckPoints = std::clamp(Data.unlockedCheckPoints, 1, highestCheckpoint);
    }
    if (spawnManager) spawnManager->currentWaveIndex = DynamicData.levelIndex;
}

void Game::SavePlayerData() {
    engine::PlayerPrefs::SetString(kPlayerDataKey, engine::Json::ToJson(Data));
    if (!engine::PlayerPrefs::Save()) {
        engine::Log::Error("The player record could not be saved; the last saved one stays in " +
                           engine::Application::persistentDataPath() + "/prefs.json");
    }
}

// The text is built before the background write begins, so later changes to Data do not enter it.
// Unlike SavePlayerData, it reports no failure here.
void Game::SavePlayerDataInBackground() {
    engine::PlayerPrefs::SetString(kPlayerDataKey, engine::Json::ToJson(Data));
    engine::PlayerPrefs::SaveInBackground();
}

// Summed anew from zero, so repeated calls do not count a level twice.
void Game::CalculateTotalScore() {
    Data.totalScore = 0;
    for (const WaveData& wave : Data.waveData) Data.totalScore = SaturatingInt(double(Data.totalScore) + wave.score);
}

void Game::CalculateTotalStars() {
    Data.totalStars = 0;
    for (const WaveData& wave : Data.waveData) Data.totalStars = SaturatingInt(double(Data.totalStars) + wave.stars);
}

void Game::InitPlayerWaveData() {
    WaveData* run = CurrentRun();
    const SpawnManager::Wave* entry = spawnManager ? spawnManager->currentWave() : nullptr;
    if (!run || !entry) {
        engine::Log::Warning("InitPlayerWaveData: no level " + std::to_string(DynamicData.levelIndex));
        return;
    }
    // The remote multiplier may be fractional and the result is cut, not rounded: 3 lives at 1.5
    // give 4.
    run->lives = SaturatingInt(double(entry->lives) * _configurationService->HeartsMultiplier());
    run->score = 0;
    run->accuracy = 0.0f;
    run->hits = 0;
    run->shotsfired = 0;
    run->parcelsClaimed = 0;
    run->enemiesLeft = 0;
    run->timer = 0.0f;
    run->spawnTimer = 0.0f;

    run->snowgunsLeft = entry->numSnowgun;
    run->doubleSnowgunsLeft = entry->numDoubleSnowgun;
    run->heartsLeft = entry->numHeart;
    run->shieldsLeft = entry->numShield;
    run->blizzardsLeft = entry->numBlizzard;
    run->superHeartsLeft = entry->numSuperHeart;
    run->icegunsLeft = entry->numIcegun;
    run->slomosLeft = entry->numSlomo;
    run->doggiesLeft = entry->numDoggie;
    run->traitorsLeft = entry->numTraitor;
    run->rocketgunsLeft = entry->numRocketgun;
    run->lightningsLeft = entry->numLightning;
    run->parcelsLeft = entry->numParcels;

    run->parcelTimer = 0.0f;
    // An interval of 10 with an offset of 4 starts this timer at 6 instead of 0.
    run->pickupTimer = entry->pickupSpawnInterval - entry->pickupSpawnOffset;

    run->bonusTimer = 0.0f;
    for (const SpawnManager::SpawnPoint& point : entry->spawnPoints) {
        run->bonusTimer += point.deltaTime;
        // Each spawn point adds its delay to the time, but just the enemy ones count toward the
        // enemies left.
        if (point.IsEnemy()) run->enemiesLeft += 1;
    }
    // Spreads the parcels over the spawn time before the extra seconds are added: delays of 2, 3
    // and 5 with two parcels give a spacing of 5. Without parcels the division is skipped and the
    // old spacing stays.
    if (run->parcelsLeft >= 1) run->parcelTimerDelta = run->bonusTimer / static_cast<float>(run->parcelsLeft);
    // AddLevelEndBonuses divides this by the run's time and adds 0.5, up to 1. A bonusTimer of 15
    // gives the full time bonus to a run of 30 seconds and three quarters of it at 60.
    run->bonusTimer += 5.0f;

    run->maxScore = 0;
    run->waitForDeath = false;
    run->killStreakCounter = 0;
    run->killStreakMultiplier = 1.0f;
    run->killStreakTimer = 0.0f;
}

void Game::ConsumeGifts() {
    const std::optional<Tolvane::ConsumableGifts> gifts = _configurationService->Gifts();
    if (!gifts || gifts->Gifts.empty()) return;
    for (const Tolvane::Gift& gift : gifts->Gifts) {
        if (!IsApplicable(gift)) {
            engine::Log::Warning("Skipped a remote gift without an id, of an unknown type or without an amount");
            continue;
        }
        // Each applied gift joins the list within the same pass, so an id delivered twice at once
        // still counts once: 2 spins and a doubled gift of 3 make 5, not 8.
        if (HasGift(Data.consumedGifts, gift.Id)) continue;
        ConsumedGift(gift);
        Data.consumedGifts.push_back(gift);
    }
    // Spins and consumed ids are stored in the same text, so a saved record cannot hold one
    // without the other.
    SavePlayerData();
}

void Game::ConsumedGift(const Tolvane::Gift& gift) {
    if (gift.Type == Tolvane::GiftType::Spins) Data.spins = SaturatingInt(double(Data.spins) + gift.Amount);
}

void Game::UpdateSurvivalHighscore(int score) {
    // An equal score also returns here, so the record is written just for a real improvement.
    if (Data.survivalScore >= score) return;
    Data.survivalScore = score;
    SavePlayerData();
}
