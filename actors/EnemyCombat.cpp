// The enemy's damage and death: hits with helmets and peeled body parts, the freeze and its
// shatter, the ragdoll, and the kill's bookkeeping.
#include <memory>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "ui/GUIManager.h"

namespace {

constexpr int kHelmetScore = 200;
const engine::Vector3 kHelmetLift{0.0f, 0.5f, 0.0f};
const engine::Vector3 kHelmetPush{10.0f, 50.0f, 10.0f};
const engine::Vector3 kHelmetSpin{40.0f, 40.0f, 40.0f};
constexpr int kFreezeDamage = 50;
// Only health above this takes the freeze damage, so that hit cannot kill: 101 drops to 51, while
// 100 stays 100.
constexpr int kFreezeSparedHealth = 100;
constexpr float kShatterDelay = 0.5f;
const engine::Vector3 kIceEffectLift{0.0f, 1.5f, 0.0f};
constexpr float kRagdollSpinX = 800.0f;
constexpr float kRagdollSpinZ = 200.0f;
constexpr float kRagdollMaxAngularVelocity = 1000.0f;

void PlaySound(const engine::Template* sound, const engine::Vector3& at) {
    Game* game = Game::instance.get();
    if (game && game->audioManager) game->audioManager->PlayAtPosition(sound, at);
}

}  // namespace

// Two balls can land in one frame; the enemy is removed only at its end, so the second must
// neither score a helmet again nor count a second death.
void Enemy::Hit(int damage, const engine::Vector3&, const engine::Vector3&) {
    if (m_state == EnemyState::Dead) return;
    // Health is not clamped, so a 500 hit on 30 leaves -470; the death test is therefore <= 0. A
    // helmet absorbs nothing, since the damage is taken before it is knocked off.
    m_health -= damage;
    if (useHealthBar) UpdateHealthBar();
    if (useHealthStates) PeelHealthState();
    if (useHelmet && helmetInstance) KnockOffHelmet();
    if (m_health <= 0) {
        PlaySound(audioDie, transform().position());
        Die();
    } else {
        PlaySound(audioHit, transform().position());
    }
}

// Each hit removes one part, the first still active in list order, whatever the damage. Three
// parts thus last three hits, and later hits find nothing to peel.
void Enemy::PeelHealthState() {
    for (const engine::Ref<engine::GameObject>& part : healthStates) {
        if (!part || !part->activeSelf()) continue;
        if (m_deathEffect) {
            const auto* mesh = part->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
            // A skinned mesh is drawn where its bones put it, which need not be at its node, so
            // the effect uses the centre of the bounds when there is a mesh.
            const engine::Vector3 at = mesh ? mesh->bounds().center : part->transform().position();
            engine::Instantiate(*m_deathEffect, at, engine::Quat::Identity);
        }
        part->SetActive(false);
        return;
    }
}

void Enemy::KnockOffHelmet() {
    const engine::Vector3 head = m_headJoint ? m_headJoint->position() : transform().position();
    if (helmetRagdoll) {
        engine::GameObject* loose = engine::Instantiate(*helmetRagdoll);
        loose->transform().SetPosition(head + kHelmetLift);
        if (auto* body = loose->GetComponent<engine::Rigidbody>()) {
            body->AddForce(kHelmetPush, engine::ForceMode::Impulse);
            body->AddTorque(kHelmetSpin, engine::ForceMode::Impulse);
        }
    }
    Game* game = Game::instance.get();
    if (game && game->audioManager) game->audioManager->Play(game->audioManager->hitShield);
    GUIManager* gui = game ? game->guiManager.get() : nullptr;
    if (gui) gui->CreateSuperMessage(head, std::to_string(kHelmetScore), 0.2f, 4);
    if (game) game->AddScore(kHelmetScore);
    // Refreshed after AddScore, so the texts can show the new total.
    if (gui) gui->UpdateTexts();
    engine::Destroy(helmetInstance);
    // Hit tests this reference, so clearing it here makes the helmet count once.
    helmetInstance = nullptr;
}

// Holds the enemy by zeroing its animation and agent speeds, without entering another state, and
// leaves the kill to Shatter half a second later. The initial hit goes through Hit, so it also
// updates the bar, peels a part and knocks off a helmet.
void Enemy::Freeze() {
    if (m_health > kFreezeSparedHealth) Hit(kFreezeDamage, -transform().forward(), transform().position());
    const Game* game = Game::instance.get();
    if (game && game->freezeFX) {
        engine::Instantiate(*game->freezeFX, transform().position() + kIceEffectLift, engine::Quat::Identity);
    }
    if (m_anim) m_anim->SetSpeed(0.0f);
    if (m_navAgent) {
        m_navAgent->stoppingDistance = 0.0f;
        m_navAgent->speed = 0.0f;
    }
    auto* mesh = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (mesh && game && game->freezeMaterial) {
        // The list is as long as the mesh's own, so every material slot turns to ice: three slots
        // get the same shared material three times.
        mesh->SetMaterials(std::vector<std::shared_ptr<engine::Material>>(mesh->sharedMaterials().size(),
                                                                          game->freezeMaterial));
    }
    Invoke("Shatter", kShatterDelay);
}

void Enemy::Shatter() {
    // A ball can kill the enemy during the delay; without this test the kill would be counted
    // twice.
    if (m_state == EnemyState::Dead) return;
    const Game* game = Game::instance.get();
    if (game && game->iceshatterFX) {
        engine::Instantiate(*game->iceshatterFX, transform().position() + kIceEffectLift, engine::Quat::Identity);
    }
    // Goes straight to Dead, bypassing Die, so a shattered enemy leaves no ragdoll.
    Dead();
}

void Enemy::Die() {
    if (m_state == EnemyState::Dead) return;
    // A trigger does not push other bodies, so the capsule cannot shove the ragdoll that appears
    // in the same place.
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetIsTrigger(true);
    if (m_ragdoll) SpawnRagdoll();
    Dead();
}

// The ragdoll's bodies take the pose of the enemy's bones of the same name and keep its run.
void Enemy::SpawnRagdoll() {
    engine::GameObject* ragdoll = engine::Instantiate(*m_ragdoll, transform().position(), transform().rotation());
    engine::GameObject& animated = m_anim ? m_anim->gameObject() : gameObject();
    const std::vector<engine::GameObject*> bones = animated.Hierarchy(true);
    const engine::Vector3 run = m_navAgent ? m_navAgent->velocity() : engine::Vector3(0.0f);
    const std::vector<engine::Rigidbody*> bodies = ragdoll->GetComponentsInChildren<engine::Rigidbody>(true);
    for (engine::Rigidbody* body : bodies) {
        engine::Transform& node = body->transform();
        // Bodies and bones are paired by name alone, so names must be unique within the hierarchy:
        // the search runs on after a match, and a second one would add the run velocity again. A
        // body without a namesake keeps its template pose.
        for (const engine::GameObject* bone : bones) {
            if (bone->name() != body->gameObject().name()) continue;
            node.SetPosition(bone->transform().position());
            node.SetLocalRotation(bone->transform().localRotation());
            node.SetLocalScale(bone->transform().localScale());
            body->SetVelocity(body->velocity() + run);
        }
    }
    // The random spin is given only when the enemy itself carries a rigid body, and then only to
    // the ragdoll's first body.
    if (bodies.empty() || !GetComponentInChildren<engine::Rigidbody>(true)) return;
    const float spinX = engine::Random::Range(-kRagdollSpinX, kRagdollSpinX);
    const float spinZ = engine::Random::Range(-kRagdollSpinZ, kRagdollSpinZ);
    bodies.front()->AddRelativeTorque(engine::Vector3(spinX, 0.0f, spinZ));
    bodies.front()->SetMaxAngularVelocity(kRagdollMaxAngularVelocity);
}

// The common end of Die and Shatter. The state is set first because Hit, Die and Shatter all test
// it, and the object lives on until the end of the frame.
void Enemy::Dead() {
    Enter(EnemyState::Dead);
    Game* game = Game::instance.get();
    SpawnManager* spawner = game ? game->spawnManager.get() : nullptr;
    if (spawner) transform().SetParent(&spawner->transform(), false);
    if (game && game->gameState != GameState::GameOver) CountKill();
    StopAllCoroutines();
    if (game && game->survivalMode) {
        if (survivalParent) engine::Destroy(survivalParent);
        // Called after CountKill, so the check already sees this enemy in survivalEnemiesKilled.
        game->CheckCheckpoint();
    }
    engine::Destroy(&gameObject());
}

// Needs a live Game instance, which it uses untested; Dead checks that before calling.
void Enemy::CountKill() {
    Game& game = *Game::instance;
    WaveData* run = game.CurrentRun();
    const engine::Vector3 head = m_headJoint ? m_headJoint->position() : transform().position();
    // The streak is updated before its multiplier is read, so this kill is scored with the streak
    // it belongs to.
    game.CheckKillStreak(score, head);
    // The cast cuts off the fraction: a score of 25 at 1.5 adds 37.
    if (run) game.AddScore(static_cast<int>(static_cast<float>(score) * run->killStreakMultiplier));
    if (game.survivalMode) {
        game.survivalEnemiesKilled += 1;
    } else if (run) {
        run->enemiesLeft -= 1;
    }
    if (game.guiManager) game.guiManager->UpdateTexts();
    // Such an enemy ends the game however many others remain. Otherwise the level finishes when
    // the count reaches zero, which survival mode never uses.
    if (finishLevelOnDie) {
        game.EndOfGame();
    } else if (run && run->enemiesLeft <= 0 && !game.survivalMode) {
        game.LevelFinished();
    }
    if (game.spawnManager) game.spawnManager->DisableWaitForDeath();
}
