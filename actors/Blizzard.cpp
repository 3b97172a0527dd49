/*
 * Picks its victims once at the start, then hits them one at a time from a coroutine. StrikeAt
 * runs just before each hit, so a subclass can add a visible strike without changing the timing.
 */
#include "actors/Blizzard.h"

#include "actors/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

void Blizzard::Start() { StartCoroutine(StrikeRoutine()); }

engine::Routine Blizzard::StrikeRoutine() {
    const Game* game = Game::instance.get();
    const SpawnManager* spawner = game ? game->spawnManager.get() : nullptr;
    if (!spawner || !spawner->spawnParentEnemies) co_return;
    for (Enemy* enemy : spawner->spawnParentEnemies->gameObject().GetComponentsInChildren<Enemy>()) {
        // Each enemy gets its own draw: at 0.75 about three in four are listed, but none or all is
        // possible.
        if (engine::Random::value() < m_deathProbability) enemyKillList.emplace_back(enemy);
    }
    if (enemyKillList.empty()) co_return;
    co_await engine::Seconds(deathTimerStart);
    // The list holds weak handles: an enemy that died in the meantime reads null and is skipped.
    for (const engine::Ref<Enemy>& enemy : enemyKillList) {
        if (enemy) {
            StrikeAt(*enemy);
            enemy->Hit(StrikeDamage, engine::Vector3(0.0f), enemy->transform().position());
        }
        // The pause also follows a skipped enemy, so later strikes keep their times.
        co_await engine::Seconds(deathTimerInterval);
        co_await engine::NextFrame();
    }
}
