#pragma once

#include <cstdint>
#include <memory>

#include "actors/Enemy.h"
#include "actors/Gun.h"
#include "actors/Snowball.h"
#include "content/PlayerRigs.h"
#include "content/SnowballTemplates.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "player/DaydreamPlayerController.h"
#include "tests/game/HubFixture.h"

namespace rigtest {

// A level scene as the hub tests build it, with the real headset rig and ball templates, and the
// controller driven by a script.
class RigTest : public hubtest::HubTest {
protected:
    RigTest() {
        engine::Input::SetSource(script);
        SnowballTemplates::Register();
        PlayerRigs::Register();
    }

    // Loads the scene, runs its first frame and starts a level run in game input.
    void Play(hubtest::SceneSetup setup = {}) {
        Load(setup);
        game->m_snowball = engine::Resources::Load("Snowballs/PlayerSnowball");
        Frames(1);
        game->gameState = GameState::Game;
        Rig().InputFromPlayer(false);
    }

    DaydreamPlayerController& Rig() const { return *static_cast<DaydreamPlayerController*>(game->Player()); }

    // The frame number that the next Step runs.
    static std::uint64_t NextFrame() { return engine::Time::frameCount() + 1; }
    // Presses and releases the click button in the next frame.
    void Click() {
        script->ControllerButtonDown(NextFrame(), engine::ControllerSlot::Headset, engine::ControllerButton::Click);
        script->ControllerButtonUp(NextFrame() + 1, engine::ControllerSlot::Headset, engine::ControllerButton::Click);
    }
    void AppButton(bool down) {
        if (down) {
            script->ControllerButtonDown(NextFrame(), engine::ControllerSlot::Headset, engine::ControllerButton::App);
        } else {
            script->ControllerButtonUp(NextFrame(), engine::ControllerSlot::Headset, engine::ControllerButton::App);
        }
    }
    // Frames lasting `seconds` in all, at 0.02 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    int Balls() const { return static_cast<int>(engine::FindObjectsOfType<Snowball>().size()); }
    int Shots() const { return game->CurrentRun()->shotsfired; }

    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
};

// A gun that runs dry at its first shot.
struct OneShotGun : Gun {
    int shots = 0;
    void Fire() override {
        ++shots;
        OnOutOfAmmo(engine::EmptyEventArgs{});
    }
};

// A thrower that stands where it was put, with the body of the town's enemies, and does not
// throw by itself.
inline Enemy& StandingEnemy(Game& game, const engine::Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create("Thrower", game.spawnManager->spawnParentEnemies.get());
    object->transform().SetPosition(at);
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(engine::Vector3(0.0f, 1.0f, 0.0f));
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    auto* enemy = object->AddComponent<Enemy>();
    enemy->isStationary = true;
    enemy->SetTimeBeforeFirstAction(1000.0f);
    return *enemy;
}

// A standing thrower at `at`, with a weapon socket and no scatter; its ThrowEvent sends a ball
// at the head over `throwDuration` seconds.
inline Enemy& ThrowingEnemyAt(Game& game, const engine::Vector3& at, float throwDuration = 1.0f) {
    Enemy& enemy = StandingEnemy(game, at);
    engine::GameObject* hand = engine::GameObject::Create("WeaponSocket", &enemy.transform());
    hand->transform().SetLocalPosition(engine::Vector3(0.3f, 1.4f, 0.0f));
    enemy.m_weaponTransform = &hand->transform();
    enemy.m_snowBall = engine::Resources::Load("Snowballs/EnemySnowball");
    enemy.throwStray = 0.0f;
    enemy.throwDuration = throwDuration;
    return enemy;
}

// The thrower straight ahead of the player, 10 m away by default.
inline Enemy& ThrowingEnemy(Game& game, float distance = 10.0f, float throwDuration = 1.0f) {
    return ThrowingEnemyAt(game, engine::Vector3(0.0f, 0.0f, distance), throwDuration);
}

}  // namespace rigtest
