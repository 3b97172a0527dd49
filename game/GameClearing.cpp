// The hub's scene clearing and the menu Santa. Every loop here walks a snapshot of the objects
// it removes: removals take effect at the end of the frame, and a death inside the loop moves an
// enemy out of its parent, which must neither skip nor repeat anyone.
#include <string>
#include <vector>

#include "actors/BadSantaMenu.h"
#include "actors/TutorialGuy.h"
#include "actors/Enemy.h"
#include "actors/Pickup.h"
#include "actors/Scores.h"
#include "actors/Snowball.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"
#include "engine/time/Routine.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"

namespace {

// Removes pickups, enemies and snowballs from the scene, either within one frame or step by step
// in a coroutine, and passes a few player actions on to the rig. RemoveEnemy is the step shared by
// the instant and the gradual removals, while KillAllEnemies lets the enemies die through their
// own Die. Pickups are split by name into ordinary and reward ones with separate removals, so a
// scene clean-up spares the rewards. The gradual clean-up keeps its handle in m_cleanSceneKindly,
// which lets a new request replace a running one.
constexpr const char* kRewardMark = "Super";
constexpr float kCleanUpStep = 0.1f;

// The mark may stand anywhere in the object's name and is matched by case, so renaming a pickup
// can move it between KillAllPickups and KillADPickups.
bool IsReward(const Pickup& pickup) { return pickup.gameObject().name().find(kRewardMark) != std::string::npos; }

}  // namespace

// Gives null when no snowball template is set, so the caller has to test the result.
Snowball* Game::GetSnowball(const engine::Transform& throwingTransform) {
    if (!m_snowball) return nullptr;
    return engine::Instantiate<Snowball>(*m_snowball, throwingTransform.position(), throwingTransform.rotation());
}

void Game::TriggerPressed() {
    if (Player()) Player()->Fire();
}

void Game::InputFromPlayer(bool inputFromPlayer) {
    if (Player()) Player()->InputFromPlayer(inputFromPlayer);
}

void Game::DropAllWeapons() {
    if (Player()) Player()->DropAllWeapons();
}

void Game::KillAllPickups() {
    for (Pickup* pickup : engine::FindObjectsOfType<Pickup>()) {
        if (!IsReward(*pickup)) engine::Destroy(&pickup->gameObject());
    }
    for (Scores* present : engine::FindObjectsOfType<Scores>()) engine::Destroy(&present->gameObject());
}

void Game::KillADPickups() {
    for (Pickup* pickup : engine::FindObjectsOfType<Pickup>()) {
        if (IsReward(*pickup)) engine::Destroy(&pickup->gameObject());
    }
}

// Accepts objects without an Enemy component too: they get the effect and are destroyed. The
// effect is placed first, while the object's position is still at hand.
void Game::RemoveEnemy(engine::GameObject& object) {
    const engine::Template* effect = spawnManager ? spawnManager->m_characterSpawnFX : nullptr;
    if (effect) engine::Instantiate(*effect, object.transform().position(), engine::Quat::Identity);
    const auto* enemy = object.GetComponent<Enemy>();
    if (survivalMode && enemy && enemy->survivalParent) engine::Destroy(enemy->survivalParent);
    engine::Destroy(&object);
}

// The enemy parent's children first, whatever they carry, then any enemy living elsewhere.
void Game::InstaKillAllEnemies() {
    engine::Transform* parent = spawnManager ? spawnManager->spawnParentEnemies.get() : nullptr;
    if (parent) {
        const std::vector<engine::Transform*> children = parent->children();
        for (engine::Transform* child : children) RemoveEnemy(child->gameObject());
    }
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) {
        // Children of the enemy parent are still found here, because their removal waits for the
        // end of the frame; without the first test they would be removed twice, with a second
        // effect. Enemies already dead are left alone.
        if (enemy->transform().parent() != parent && enemy->m_state != Enemy::EnemyState::Dead) {
            RemoveEnemy(enemy->gameObject());
        }
    }
    for (BadSantaMenu* santa : engine::FindObjectsOfType<BadSantaMenu>()) santa->Teleport();
    for (TutorialGuy* figure : engine::FindObjectsOfType<TutorialGuy>()) engine::Destroy(&figure->gameObject());
}

void Game::KillAllEnemies() {
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) enemy->Die();
}

void Game::KillAllSnowballs() {
    if (!spawnManager || !spawnManager->spawnParentSnowballs) return;
    const std::vector<engine::Transform*> balls = spawnManager->spawnParentSnowballs->children();
    for (engine::Transform* ball : balls) {
        if (auto* snowball = ball->GetComponent<Snowball>()) snowball->Instakill();
        engine::Log::Info("KilledSnowball");
    }
}

void Game::CleanScene() {
    KillAllPickups();
    InstaKillAllEnemies();
}

void Game::CleanSceneKindly() {
    // Stopping the running clean-up first keeps two of them from working through the same objects
    // side by side.
    if (m_cleanSceneKindly) StopCoroutine(m_cleanSceneKindly);
    m_cleanSceneKindly = StartCoroutine(CleanSceneKindlyRoutine());
}

// Real time, so that the clean-up also runs while the game is frozen.
engine::Routine Game::CleanSceneKindlyRoutine() {
    // Counted once, so enemies that arrive during the clean-up cannot prolong it. Three enemies go
    // at about 0, 0.1 and 0.2 seconds, the pickups at 0.4 and the snowballs at 0.5.
    int left = spawnManager && spawnManager->spawnParentEnemies ? spawnManager->spawnParentEnemies->childCount() : 0;
    for (; left > 0; --left) {
        // The last child each time: the one removed before has left the parent by now.
        engine::Transform* enemies = spawnManager ? spawnManager->spawnParentEnemies.get() : nullptr;
        if (!enemies || enemies->childCount() == 0) break;
        RemoveEnemy(enemies->GetChild(enemies->childCount() - 1)->gameObject());
        co_await engine::RealSeconds(kCleanUpStep);
    }
    co_await engine::RealSeconds(kCleanUpStep);
    KillAllPickups();
    co_await engine::RealSeconds(kCleanUpStep);
    KillAllSnowballs();
    co_await engine::RealSeconds(kCleanUpStep);
    m_cleanSceneKindly = {};
}

engine::Routine Game::InstaKillAllEnemiesKindly() {
    if (spawnManager && spawnManager->spawnParentEnemies) {
        // The flag is down just for the loop: it is raised again before the coroutine first
        // yields, and ends true whatever it was before.
        spawnManager->survivalCanSpawn = false;
        const std::vector<engine::Transform*> enemies = spawnManager->spawnParentEnemies->children();
        for (engine::Transform* enemy : enemies) RemoveEnemy(enemy->gameObject());
        spawnManager->survivalCanSpawn = true;
    }
    co_await engine::NextFrame();
}

void Game::SpawnBadSantaMenu() {
    if (badSantaMenu) badSantaMenuInstance = engine::Instantiate(*badSantaMenu);
}
