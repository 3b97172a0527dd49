// The spawner's survival branch: attempts at the current checkpoint's spawn areas.
#include <string>

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "actors/NavigationArea.h"
#include "actors/Pickup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "game/SpawnpointCooldown.h"
#include "game/TemplateProbe.h"
#include "player/PlayerController.h"
#include "ui/GUIManager.h"

namespace {

// The draw runs from 0 to 3, and only the value 1 is a pickup attempt.
constexpr int kPickupDraw = 1;
constexpr int kDraws = 4;
// The limit holds for the pickups of the whole scene, not for one area or checkpoint.
constexpr int kMaxPickups = 2;
constexpr float kPickupHeight = 2.5f;

// The point where the area's enemies come out: its first waypoint, or for an area without one
// its generated point.
NavigationPoint* ReleasePoint(NavigationArea& area, bool& generated) {
    // The empty test must come first, since front() may not be called on an empty list. A null
    // first waypoint is treated like a missing one.
    generated = area.navPoints->empty() || !area.navPoints->front();
    return generated ? &area.GeneratedPoint() : area.navPoints->front().get();
}

bool IsHeart(const engine::Template& prefab) {
    const auto type = ReadFromTemplate<Pickup>(prefab, Pickup::PickupType::Ammo,
                                               [](const Pickup& pickup) { return pickup.m_pickupType; });
    // Super hearts count as hearts, so both kinds draw on the same heart budget of the checkpoint.
    return type == Pickup::PickupType::Heart || type == Pickup::PickupType::SuperHeart;
}

}  // namespace

void SpawnManager::InitSurvival() {
    Game& game = *Game::instance;
    // Set before currentWave() is asked below, which picks the schedule by this index. The current
    // checkpoint is not reset here, so survival starts at whichever one the hub holds.
    currentWaveIndex = 0;
    nextSpawnPoint = nullptr;
    // The number ends up in the enemies' names and runs on across templates, so the first enemy of
    // a run carries 0 and the next carries 1, whatever its kind.
    m_survivalReleases = 0;
    game.survivalEnemies = 0;
    game.survivalEnemiesKilled = 0;
    survivalCanSpawn = true;
    game.InitPlayerWaveData();
    Wave* wave = currentWave();
    if (wave) wave->nextSpawnerIndex = 0;
    if (Checkpoint* checkpoint = CurrentCheckpoint()) {
        checkpoint->InitializeCheckpoint();
        checkpoint->ResetCheckpoint();
        // The budget is read after both calls, so whatever they set in waveAmount counts. Without
        // a checkpoint it keeps its former value.
        survivalEnemiesLeftInWave = checkpoint->waveAmount;
    }
    // Tested only now, so that the checkpoint and its budget are prepared even when there is no
    // schedule entry; the message and the music need one.
    if (!wave) return;
    if (!wave->instructions.empty() && game.guiManager) game.guiManager->HUDMessage(wave->instructions);
    if (game.audioManager) game.audioManager->BossMusic(wave->isBossLevel);
}

Checkpoint* SpawnManager::CurrentCheckpoint() const {
    const Game* game = Game::instance.get();
    return game ? game->CheckpointAt(game->currentCheckpoint) : nullptr;
}

engine::Transform* SpawnManager::RandomSurvivalArea() const {
    const Game& game = *Game::instance;
    // The children of survivalSpawns are matched to checkpoints by position, so their order in the
    // scene must follow the checkpoint numbers.
    const engine::Transform* group = survivalSpawns ? survivalSpawns->GetChild(game.currentCheckpoint) : nullptr;
    if (!group || group->childCount() == 0) return nullptr;
    return group->GetChild(engine::Random::Range(0, group->childCount()));
}

void SpawnManager::SpawnSurvival(const SpawnPoint& spawnPoint) {
    Checkpoint* checkpoint = CurrentCheckpoint();
    if (!checkpoint) return;
    const int draw = engine::Random::Range(0, kDraws);
    // Drawn before the list is known to hold anything; the empty test further down keeps the index
    // from being used on an empty list.
    const int pickup = engine::Random::Range(0, static_cast<int>(checkpoint->pickups.size()));
    // With two pickups already out, a pickup draw falls through to an enemy attempt. Once inside
    // this branch the attempt is over even if nothing is placed, so a taken waypoint brings no
    // enemy instead.
    if (draw == kPickupDraw && !TooManyPickups(kMaxPickups) && survivalCanSpawn) {
        engine::Transform* area = RandomSurvivalArea();
        NavigationArea* places = area ? area->GetComponent<NavigationArea>() : nullptr;
        const bool hasPoint = places && !places->navPoints->empty() && places->navPoints->front();
        engine::Transform* first = hasPoint ? &places->navPoints->front()->transform() : nullptr;
        // A child on the waypoint is either an earlier pickup or the marker left by an enemy's
        // release, and both keep a new pickup away.
        if (!checkpoint->pickups.empty() && first && first->childCount() == 0) {
            (void)SpawnPickupObjectSurvival(1, pickup, first);  // a refused heart is a skipped attempt
        }
        return;
    }
    // The entry only decides that an enemy may come; which one is drawn from the checkpoint's own
    // list.
    if (spawnPoint.IsEnemy()) SpawnSurvivalEnemy(spawnPoint, *checkpoint);
}

void SpawnManager::SpawnSurvivalEnemy(const SpawnPoint&, Checkpoint& checkpoint) {
    engine::Transform* areaNode = RandomSurvivalArea();
    const int index = engine::Random::Range(0, static_cast<int>(checkpoint.enemies.size()));
    NavigationArea* area = areaNode ? areaNode->GetComponent<NavigationArea>() : nullptr;
    auto* cooldown = areaNode ? areaNode->GetComponent<SpawnpointCooldown>() : nullptr;
    if (!area || checkpoint.enemies.empty() || !checkpoint.enemies[static_cast<std::size_t>(index)]) return;
    bool generated = false;
    NavigationPoint* release = ReleasePoint(*area, generated);
    engine::Transform& point = release->transform();
    const bool cooling = cooldown && cooldown->isCooling;
    // All refusals come before the cooldown starts and the budget drops, so an attempt at a taken
    // or resting area costs nothing and a later one can try again.
    if (point.childCount() > 0 || !survivalCanSpawn || survivalEnemiesLeftInWave <= 0 || cooling) return;
    if (cooldown) cooldown->StartCooldown();
    survivalEnemiesLeftInWave -= 1;
    const engine::Template& prefab = *checkpoint.enemies[static_cast<std::size_t>(index)];
    const engine::Vector3 at = point.position();
    auto* enemy = engine::Instantiate<Enemy>(prefab, at, engine::Quat::Identity);
    if (!enemy) return;
    if (m_characterSpawnFX) engine::Instantiate(*m_characterSpawnFX, at, engine::Quat::Identity);
    // The wait is drawn for each enemy, between 0.5 and 2.5 by default, so enemies released close
    // together do not all act at once.
    enemy->SetTimeBeforeFirstAction(engine::Random::Range(m_minWaitTimeForFirstAction, m_maxWaitTimeForFirstAction));
    if (generated) {
        enemy->isStationary = true;
        // The generated point goes into the enemy's navPoints and not the area's, so the area
        // still counts as having no waypoint at the next release.
        enemy->navPoints->push_back(release);
        enemy->navDestination = enemy->navPoints->front();
    } else {
        enemy->navPoints = area->navPoints;
        // The first destination is the waypoint the enemy already stands on.
        enemy->navDestination = release;
    }
    enemy->transform().SetParent(spawnParentEnemies.get(), true);
    // Named after its release, so that the log tells the enemies of one template apart.
    enemy->gameObject().SetName(prefab.name + " " + std::to_string(m_survivalReleases++));
    // The enemy itself lives under spawnParentEnemies, so this empty object stands in for it under
    // the release point. The childCount tests for enemies and pickups see the point as taken for
    // as long as the marker stays there; the enemy keeps hold of it through survivalParent.
    engine::GameObject* marker = engine::GameObject::Create("EnemyParent");
    marker->transform().SetPosition(at);
    marker->transform().SetParent(&point, true);
    enemy->survivalParent = marker;
}

bool SpawnManager::SpawnPickupObjectSurvival(int numLeft, int index, engine::Transform* spawnTransform) {
    Checkpoint* checkpoint = CurrentCheckpoint();
    if (numLeft <= 0 || !checkpoint || !spawnTransform) return false;
    if (index < 0 || index >= static_cast<int>(checkpoint->pickups.size()) || !checkpoint->pickups[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("SpawnManager: no pickup " + std::to_string(index) + " at this checkpoint");
        return false;
    }
    const engine::Template& prefab = *checkpoint->pickups[static_cast<std::size_t>(index)];
    const bool heart = IsHeart(prefab);
    // Refused before anything is built. With a budget of 1 the first heart is placed and lowers it
    // to 0, and the next one stops here.
    if (heart && checkpoint->numberOfHearts <= 0) return false;
    engine::GameObject* object = engine::Instantiate(prefab, spawnTransform->position(), spawnTransform->rotation());
    object->transform().SetParent(spawnTransform, false);
    // Replaces whatever offset the parenting left and lifts the pickup above the waypoint,
    // measured in the waypoint's own space.
    object->transform().SetLocalPosition(engine::Vector3(0.0f, kPickupHeight, 0.0f));
    // Lowered only once the heart is in place, so the refusals above leave the budget untouched.
    if (heart) checkpoint->numberOfHearts -= 1;
    return true;
}

void SpawnManager::SpawnPickupForPlayerSurvival(int index) {
    const Game& game = *Game::instance;
    const PlayerController* player = game.Player();
    // The index goes into the spawner's general pickup list, not the checkpoint's pickups that
    // SpawnPickupObjectSurvival uses.
    if (index < 0 || index >= static_cast<int>(m_pickupPrefabList.size()) || !m_pickupPrefabList[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("SpawnManager: no pickup template " + std::to_string(index) + " for the player");
        return;
    }
    if (!player || !player->hudHeartText) return;
    // The heart text of the player's display supplies the position. The pickup gets no slot as
    // parent and uses up no allowance or heart budget.
    engine::Instantiate(*m_pickupPrefabList[static_cast<std::size_t>(index)],
                        player->hudHeartText->transform().position(), engine::Quat::Identity);
}
