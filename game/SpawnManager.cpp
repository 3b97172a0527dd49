/*
 * Releases a wave's enemies and objects as game time passes. NextSpawn chooses the entry and its
 * due time, StepSchedule waits for that time, and SpawnAtSpawnpoint releases the entry, after
 * which NextSpawn runs again. Update drives this in state Game, along with the presents and the
 * timed pickups. The running timers are kept in the run's WaveData, while the cursor belongs to
 * the wave. In a level InitWave has to come before the first NextSpawn, because it selects the
 * wave and resets the cursor.
 */
#include "game/SpawnManager.h"

#include <string>

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "actors/NavigationArea.h"
#include "actors/Pickup.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/TemplateProbe.h"
#include "services/AnalyticsService.h"
#include "ui/GUIManager.h"

namespace {

std::string NodeName(const engine::Ref<engine::Transform>& node) {
    return node ? node->gameObject().name() : std::string("(no node)");
}

}  // namespace

// The answer is kept together with the template it was read from, so the template is probed again
// only when spawnObject changes.
bool SpawnManager::SpawnPoint::IsEnemy() const {
    if (!spawnObject) return false;
    if (probedTemplate != spawnObject) {
        probedIsEnemy = TemplateCarries<Enemy>(*spawnObject);
        probedTemplate = spawnObject;
    }
    return probedIsEnemy;
}

// Null when the index fits no wave, so callers have to test it.
SpawnManager::Wave* SpawnManager::currentWave() {
    if (currentWaveIndex < 0 || currentWaveIndex >= static_cast<int>(waves.size())) return nullptr;
    return &waves[currentWaveIndex];
}

void SpawnManager::InitWave() {
    Game& game = *Game::instance;
    currentWaveIndex = game.DynamicData.levelIndex;
    // The old pointer leads into the previous wave's list. While it is null StepSchedule releases
    // nothing.
    nextSpawnPoint = nullptr;
    Wave* wave = currentWave();
    game.InitPlayerWaveData();
    FillPools();
    if (!wave) return;
    wave->nextSpawnerIndex = 0;
    game.Analytics().LevelStart(currentWaveIndex, std::nullopt, nullptr);
    if (!wave->instructions.empty() && game.guiManager) game.guiManager->HUDMessage(wave->instructions);
    if (game.audioManager) game.audioManager->BossMusic(wave->isBossLevel);
}

// Past the last entry this returns early and leaves nextSpawnPoint on the old one; the cursor test
// in StepSchedule keeps it from being released again.
void SpawnManager::NextSpawn() {
    Wave* wave = currentWave();
    WaveData* run = Game::instance->CurrentRun();
    if (!wave || !run || wave->nextSpawnerIndex >= static_cast<int>(wave->spawnPoints.size())) return;
    nextSpawnPoint = &wave->spawnPoints[wave->nextSpawnerIndex];
    if (Game::instance->survivalMode) {
        // The attempts come at the checkpoint's period; the cursor never moves.
        const Checkpoint* checkpoint = CurrentCheckpoint();
        nextSpawnTime = checkpoint ? checkpoint->nextSpawnTime : 0.0f;
        run->spawnTimer = 0.0f;
        return;
    }
    // The delay counts from the clock's present value, not from the last due time. An entry
    // released at 4.1 with a next delay of 2 makes the next one due at 6.1.
    nextSpawnTime = run->spawnTimer + nextSpawnPoint->deltaTime;
    // With no enemy alive no death would ever resume the clock, so the entry only waits its delay.
    const bool enemiesAlive = spawnParentEnemies && spawnParentEnemies->childCount() > 0;
    // The flag stops the schedule clock until DisableWaitForDeath clears it, so the entry's full
    // delay still runs afterwards.
    if (nextSpawnPoint->spawnAfterDeath && enemiesAlive && nextSpawnPoint->IsEnemy()) run->waitForDeath = true;
}

void SpawnManager::SpawnAtSpawnpoint(const SpawnPoint& spawnPoint) {
    Game& game = *Game::instance;
    ShowPopup(spawnPoint);
    if (game.survivalMode) {
        SpawnSurvival(spawnPoint);
        return;
    }
    Wave* wave = currentWave();
    WaveData* run = game.CurrentRun();
    if (!wave || !run || !spawnPoint.spawnObject) return;
    engine::Log::Info("release " + std::to_string(wave->nextSpawnerIndex) + ": " + spawnPoint.spawnObject->name +
                      " at " + NodeName(spawnPoint.pos) + " (" + std::to_string(run->spawnTimer) + " s)");
    if (spawnPoint.IsEnemy()) {
        // Named after its entry, so that the log tells the enemies of one template apart.
        if (Enemy* enemy = SpawnEnemy(spawnPoint, *run)) {
            enemy->gameObject().SetName(spawnPoint.spawnObject->name + " " + std::to_string(wave->nextSpawnerIndex));
        }
    } else {
        SpawnObjectAt(spawnPoint);
    }
    // The cursor moves on even if SpawnEnemy found no navigation area, so such an entry does not
    // hold up those behind it.
    wave->nextSpawnerIndex += 1;
}

// An empty first text silences the entry, even a tutorial, which shows the text at index 3 and so
// needs at least four.
void SpawnManager::ShowPopup(const SpawnPoint& spawnPoint) {
    const Game& game = *Game::instance;
    const std::vector<std::string>& texts = spawnPoint.popupText;
    if (texts.empty() || texts[0].empty() || !game.Data.santaPopups || game.survivalMode || !game.guiManager) return;
    const std::size_t index = spawnPoint.isTutorial ? 3 : 0;
    if (index >= texts.size()) return;
    game.guiManager->HUDPopupMessage(texts[index], spawnPoint.tutorialImage, spawnPoint.offsetTime);
}

// Places an enemy at the first navigation point of the entry's node. If the list is empty or
// starts with null, the area generates a point and the enemy stays there as stationary.
Enemy* SpawnManager::SpawnEnemy(const SpawnPoint& spawnPoint, WaveData& run) {
    NavigationArea* area = spawnPoint.pos ? spawnPoint.pos->GetComponent<NavigationArea>() : nullptr;
    if (!area) {
        engine::Log::Error("SpawnManager: the enemy entry's node " + NodeName(spawnPoint.pos) + " has no NavigationArea");
        return nullptr;
    }
    const bool generated = area->navPoints->empty() || !area->navPoints->front();
    NavigationPoint& release = generated ? area->GeneratedPoint() : *area->navPoints->front();
    const engine::Vector3 at = release.transform().position();
    auto* enemy = engine::Instantiate<Enemy>(*spawnPoint.spawnObject, at, engine::Quat::Identity);
    if (m_characterSpawnFX) engine::Instantiate(*m_characterSpawnFX, at, engine::Quat::Identity);
    enemy->SetTimeBeforeFirstAction(engine::Random::Range(m_minWaitTimeForFirstAction, m_maxWaitTimeForFirstAction));
    if (generated) {
        enemy->isStationary = true;
        enemy->navPoints->push_back(&release);
        enemy->navDestination = enemy->navPoints->front();
    } else {
        enemy->navPoints = area->navPoints;
        // A gingerbread soldier gets the points but no destination from here.
        if (!enemy->isGingerbreadSoldier) enemy->navDestination = &release;
    }
    // NextSpawn and DisableWaitForDeath count the children of this parent to tell whether enemies
    // are alive, so the enemy has to hang below it.
    enemy->transform().SetParent(spawnParentEnemies.get(), false);
    run.maxScore += enemy->score;
    return enemy;
}

void SpawnManager::SpawnObjectAt(const SpawnPoint& spawnPoint) {
    if (!spawnPoint.pos) return;
    engine::GameObject* object =
        engine::Instantiate(*spawnPoint.spawnObject, spawnPoint.pos->position(), engine::Quat::Identity);
    object->transform().SetParent(spawnPoint.pos.get(), false);
    // Zeroed after the change of parent, so that the object sits exactly on its node.
    object->transform().SetLocalPosition(engine::Vector3(0.0f));
}

// Lets the schedule clock run again once no enemy is left; a missing parent counts as none. After
// the last entry the flag no longer matters and stays as it is.
void SpawnManager::DisableWaitForDeath() {
    const Wave* wave = currentWave();
    WaveData* run = Game::instance ? Game::instance->CurrentRun() : nullptr;
    if (!wave || !run || wave->nextSpawnerIndex >= static_cast<int>(wave->spawnPoints.size())) return;
    if (!spawnParentEnemies || spawnParentEnemies->childCount() == 0) run->waitForDeath = false;
}

void SpawnManager::SpawnHat() {
    engine::GameObject& hub = Game::instance->gameObject();
    // Old hats are found by name and removed first, so that they do not pile up. A new hat is
    // found next time only if its name contains this text.
    for (engine::GameObject* object : hub.Hierarchy(true)) {
        if (object->name().find("snowmanhat") != std::string::npos) engine::Destroy(object);
    }
    if (!m_hat) return;
    engine::GameObject* hat = engine::Instantiate(*m_hat);
    hat->transform().SetParent(&hub.transform(), false);
}

void SpawnManager::SpawnFireworks() {
    if (m_fireworks) engine::Instantiate(*m_fireworks);
}

// Logs the best score possible in each wave. Three enemies worth 100 each and 5 parcels give 300 +
// 10000 + 2000 + 10000 = 22300.
void SpawnManager::GetAllMaxScores() {
    for (const Wave& wave : waves) {
        int enemies = 0;
        for (const SpawnPoint& point : wave.spawnPoints) {
            if (point.spawnObject) enemies += ReadFromTemplate<Enemy>(*point.spawnObject, 0, [](const Enemy& e) { return e.score; });
        }
        const int parcels = wave.numParcels * 400;
        engine::Log::Info(wave.name + "\n\n" + "enemies: " + std::to_string(enemies) + "\n" + "time: 10000\n" +
                          "parcels: " + std::to_string(parcels) + "\n" + "accuracy: 10000\n" +
                          "MAX SCORE: " + std::to_string(enemies + 10000 + parcels + 10000) + "\n" +
                          "--------------------\n");
    }
}

// Reaching the limit already counts as too many. Each call searches for the pickups anew, so it is
// costly to repeat often.
bool SpawnManager::TooManyPickups(int maxPickups) const {
    return static_cast<int>(engine::FindObjectsOfType<Pickup>().size()) >= maxPickups;
}

void SpawnManager::Update() {
    Game* game = Game::instance.get();
    WaveData* run = game ? game->CurrentRun() : nullptr;
    if (!run || game->gameState != GameState::Game) return;
    const float deltaTime = engine::Time::deltaTime();
    run->timer += deltaTime;
    Wave* wave = currentWave();
    if (wave) StepSchedule(*wave, *run, deltaTime);
    StepPresents(*run, deltaTime);
    if (wave) StepPickups(*wave, *run, deltaTime);
}

// While time stands still (a pop-up holds the time scale at 0) nothing comes out, not even an
// entry without delay.
void SpawnManager::StepSchedule(Wave& wave, WaveData& run, float deltaTime) {
    if (deltaTime <= 0.0f || run.waitForDeath || wave.nextSpawnerIndex >= static_cast<int>(wave.spawnPoints.size())) {
        return;
    }
    // One entry at most comes out per frame, so entries without delay follow on successive frames.
    // NextSpawn has to run after the release, which moves the cursor it reads.
    run.spawnTimer += deltaTime;
    if (run.spawnTimer < nextSpawnTime || !nextSpawnPoint) return;
    SpawnAtSpawnpoint(*nextSpawnPoint);
    NextSpawn();
}

// Each present uses up one of parcelsLeft, and at 0 the timer stops. The timer restarts from 0, so
// time beyond the interval is dropped: at 5.02 of 5 seconds, 0.02 is lost.
void SpawnManager::StepPresents(WaveData& run, float deltaTime) {
    if (run.parcelsLeft < 1) return;
    run.parcelTimer += deltaTime;
    if (run.parcelTimer < run.parcelTimerDelta) return;
    SpawnScore();
    run.parcelTimer = 0.0f;
    run.parcelsLeft -= 1;
}

void SpawnManager::StepPickups(const Wave& wave, WaveData& run, float deltaTime) {
    // An interval of 0 or less turns timed pickups off for the wave.
    if (wave.pickupSpawnInterval <= 0.0f) return;
    run.pickupTimer += deltaTime;
    if (run.pickupTimer < wave.pickupSpawnInterval) return;
    SpawnPickup();
    run.pickupTimer = 0.0f;
}
