#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/NavigationArea.h"
#include "actors/NavigationPoint.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"

namespace enemytest {

// A flat 60 m square of walkable ground around the origin.
inline void BuildGround() {
    engine::NavMeshBuildInput ground;
    ground.AddBox(engine::Matrix4x4(1.0f), engine::Vector3(0.0f, -0.25f, 0.0f), engine::Vector3(60.0f, 0.5f, 60.0f),
                  engine::NavMeshArea::Walkable);
    EXPECT_TRUE(engine::NavMesh::Build(ground));
}

// The least enemy: agent, capsule, animator and a head bone; `tune` sets its switches.
inline void BuildEnemy(engine::GameObject& root) {
    root.AddComponent<engine::NavMeshAgent>();
    root.AddComponent<engine::CapsuleCollider>()->SetRadius(0.4f);
    root.AddComponent<engine::Animator>();
    root.AddComponent<Enemy>();
    engine::GameObject::Create("Head", &root.transform());
}

inline const engine::Template& EnemyTemplate() {
    static const engine::Template& prefab = engine::Resources::Register("Test/Enemy", BuildEnemy);
    return prefab;
}

inline Enemy& CreateEnemy(const engine::Vector3& at = engine::Vector3(0.0f)) {
    return *engine::Instantiate<Enemy>(EnemyTemplate(), at, engine::Quat::Identity);
}

// An area named `name` with one point child per position (none: an area without waypoints).
inline NavigationArea& CreateArea(const std::string& name, const std::vector<engine::Vector3>& points) {
    engine::GameObject* node = engine::GameObject::Create(name);
    for (const engine::Vector3& at : points) {
        engine::GameObject* point = engine::GameObject::Create("pos", &node->transform());
        point->transform().SetPosition(at);
        point->AddComponent<NavigationPoint>();
    }
    return *node->AddComponent<NavigationArea>();
}

// Seeds the world's generator so that its next Random::Range(0, 2) gives `coin`.
inline void SeedCoin(int coin) {
    for (unsigned seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 2) != coin) continue;
        engine::Random::InitState(seed);
        return;
    }
}

}  // namespace enemytest
