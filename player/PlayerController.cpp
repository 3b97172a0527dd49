/*
 * Runs the actions the rigs have in common. A fire press goes to the gun in hand or, without one,
 * into a timed throw whose ball comes from the hub and is pushed by ReleaseSnowball. Activating a
 * weapon subscribes to its gun's OutOfAmmo, whose handler drops the gun and brings back the glove.
 * The hold step times one button in m_downTime and acts through virtual hooks.
 */
#include "player/PlayerController.h"

#include "actors/AudioManager.h"
#include "actors/Gun.h"
#include "actors/Snowball.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/FullscrenFade.h"

namespace {

constexpr const char* kFireButton = "Fire1";

// Without an event system nothing counts as interface, so this test does not close the gate.
bool PointerOverInterface() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject();
}

}  // namespace

// The co_return makes this a coroutine, so a rig without a fade still hands its caller a routine
// to await.
engine::Routine PlayerController::NoFade() { co_return; }

void PlayerController::BlackScreen() {
    if (!_fade) return;
    _fade->SetColorToBlack();
    _fade->EnableFade();
}

void PlayerController::DisableFade() {
    if (_fade) _fade->DisableFade();
}

engine::Routine PlayerController::FadeInRoutine(float duration) { return _fade ? _fade->FadeIn(duration) : NoFade(); }

engine::Routine PlayerController::FadeOutRoutine(float duration) { return _fade ? _fade->FadeOut(duration) : NoFade(); }

void PlayerController::CheckpointMove() {
    Game* game = Game::instance.get();
    if (!moveToCheckpoint || !game || !checkpointTransform) return;
    const engine::Transform* checkpoint = checkpointTransform->parent();
    if (!checkpoint) return;
    game->MovePlayerToPointUI(checkpoint->GetSiblingIndex(), 0.2f, true);
}

bool PlayerController::OkToMakeActions() const {
    const Game* game = Game::instance.get();
    if (!game || game->isLookingAtPopup) return false;
    if (game->gameState == GameState::PreMenu || game->gameState == GameState::Menu) return false;
    if (game->deactivateFiring) return false;
    return !PointerOverInterface();
}

void PlayerController::FirePress(engine::Transform* origin) {
    // ActiveGun() is virtual and null in the base: a rig that relies on _activeGun must override
    // it, or its press throws a snowball.
    if (Gun* gun = ActiveGun()) {
        gun->Fire();
    } else {
        NewSnowball(origin);
    }
    Game* game = Game::instance.get();
    if (game && game->gameState == GameState::Game) game->AddShots(1);
}

void PlayerController::NewSnowball(engine::Transform* origin) {
    if (!m_isThrowing && origin) StartCoroutine(ThrowBallRoutine(origin));
}

engine::Routine PlayerController::ThrowBallRoutine(engine::Ref<engine::Transform> origin) {
    m_isThrowing = true;
    StartThrowAnimation();
    co_await engine::Seconds(ThrowWindUp);
    // The origin may be gone after the wind-up; then no ball is released, but the recovery still
    // runs. Either way m_isThrowing stays set for 0.05 + 0.4 = 0.45 s of game time.
    if (origin) ReleaseSnowball(*origin, ThrowForce());
    co_await engine::Seconds(ThrowRecovery);
    m_isThrowing = false;
}

void PlayerController::ReleaseSnowball(engine::Transform& origin, float force) {
    Game* game = Game::instance.get();
    Snowball* ball = game ? game->GetSnowball(origin) : nullptr;
    if (!ball) return;
    ball->thrownByEnemy = false;
    if (game->spawnManager) ball->transform().SetParent(game->spawnManager->spawnParentSnowballs.get(), false);
    if (ball->m_rigidBody) ball->m_rigidBody->AddForce(origin.forward() * force, engine::ForceMode::Force);
    if (game->audioManager) game->audioManager->Play(game->audioManager->playerThrow);
}

void PlayerController::DropWeapon() {
    Gun* gun = _activeGun.get();
    if (!gun) return;
    gun->gameObject().SetActive(false);
    gun->OutOfAmmo.Unsubscribe(this, &PlayerController::ActiveGun_OutOfAmmo);
    _activeGun = nullptr;
}

void PlayerController::ActivateWeapon(engine::GameObject* weapon) {
    if (_glove) _glove->SetActive(false);
    if (_activeGun) _activeGun->gameObject().SetActive(false);
    if (!weapon) return;
    weapon->SetActive(true);
    if (Gun* gun = weapon->GetComponent<Gun>()) {
        _activeGun = gun;
        gun->OutOfAmmo.Subscribe(this, &PlayerController::ActiveGun_OutOfAmmo);
    }
}

void PlayerController::ActivateGlove() {
    DropWeapon();
    if (_glove) _glove->SetActive(true);
}

void PlayerController::ActiveGun_OutOfAmmo(const void*, const engine::EmptyEventArgs&) {
    if (_activeGun) _activeGun->OutOfAmmo.Unsubscribe(this, &PlayerController::ActiveGun_OutOfAmmo);
    // Drops the gun here because an override of ActivateGlove need not do so; in the base version
    // the second DropWeapon finds no gun and returns.
    DropWeapon();
    ActivateGlove();
}

void PlayerController::SingleButtonHoldStep() {
    if (engine::Input::GetButton(kFireButton)) {
        // With frames of 0.05 s the sum is 0.20 on the fourth held frame, still under 0.21, and
        // 0.25 on the fifth, which raises the shield.
        m_downTime += engine::Time::deltaTime();
        if (m_downTime > ShieldHoldTime && !ShieldIsActive()) HoldRuleShield(true);
    }
    if (engine::Input::GetButtonUp(kFireButton)) {
        // Tested before the reset, which would wipe out the length of the press. A release after
        // 0.1 s does not lower a shield that is already up.
        if (m_downTime > ShieldHoldTime && ShieldIsActive()) HoldRuleShield(false);
        m_downTime = 0.0f;
    }
    if (engine::Input::GetButtonDown(kFireButton)) HoldRuleFire();
}
