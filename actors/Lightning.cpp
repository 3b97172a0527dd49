/*
 * Overrides the strike on an enemy so that PlayFX puts a self-removing flash at the enemy's
 * position.
 */
#include "actors/Lightning.h"

#include "actors/Enemy.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"

void Lightning::PlayFX(const engine::Vector3& position) {
    if (fx) engine::Destroy(engine::Instantiate(*fx, position, engine::Quat::Identity), FXTime);
}

void Lightning::StrikeAt(Enemy& enemy) { PlayFX(enemy.transform().position()); }
