/*
 * Toggles between spawning and killing on one key. Update asks HasLiveEnemy rather than isAlive
 * alone, and CreateCharacter hands the new enemy its waypoints, destination and aim.
 */
#include "actors/TestRagdoll.h"

#include "actors/Enemy.h"
#include "actors/NavigationPoint.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/Game.h"

void TestRagdoll::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    if (!HasLiveEnemy()) {
        CreateCharacter();
        return;
    }
    enemy->Die();
    isAlive = false;
}

// A ball or a blast may have killed the enemy since it was spawned; it is then no longer there
// to die again.
bool TestRagdoll::HasLiveEnemy() const {
    // The reference is tested before it is followed, since a freed enemy reads null; the last two
    // tests catch one that is dying but still present.
    return isAlive && enemy && !enemy->IsDestroyPending() && enemy->m_state != Enemy::EnemyState::Dead;
}

void TestRagdoll::CreateCharacter() {
    if (!character) {
        engine::Log::Warning("TestRagdoll: no character to spawn");
        return;
    }
    enemy = engine::Instantiate<Enemy>(*character, transform().position(), engine::Quaternion());
    if (!enemy) {
        engine::Log::Warning("TestRagdoll: the character has no Enemy");
        return;
    }
    for (NavigationPoint* point : engine::FindObjectsOfType<NavigationPoint>()) {
        // Both lists get the same points: navPoints supplies the first destination below,
        // navPointsAvailable is the enemy's separate list.
        enemy->navPoints->push_back(point);
        enemy->navPointsAvailable.push_back(point);
    }
    if (enemy->navPoints->empty()) {
        engine::Log::Warning("TestRagdoll: no waypoint in the scene; the test enemy stays where it is");
    } else {
        // The first waypoint found becomes the first destination.
        enemy->navDestination = enemy->navPoints->front();
    }
    const Game* game = Game::instance.get();
    if (game && game->mainCamera) enemy->m_aimTarget = &game->mainCamera->transform();
    // Reached even without waypoints or a camera, so the next press can kill this enemy; after an
    // early return the next press tries to spawn again.
    isAlive = true;
}
